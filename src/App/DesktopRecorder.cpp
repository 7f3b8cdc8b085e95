#include "DesktopRecorder.h"

#include "GlobalHotkeyManager.h"
#include "ShortcutValidator.h"
#include "X11/X11Connection.h"
#include "Keysyms.h"

#include <QApplication>

// The recorder's link to the X11 keyboard and the desktop.
ShortcutRecorder::Services desktopRecorderServices()
{
    GlobalHotkeyManager& hotkey = GlobalHotkeyManager::shared();
    return {
        hotkey,
        [](int qtKey, quint32 scanCode) -> std::optional<Qt::Key> {
            // The key's own symbol, so that Shift+7 is recorded as Shift+7, not "&"; a
            // letter key of a layout without Latin letters is the letter it carries on a
            // US keyboard (Meta+Alt+И is Meta+Alt+B, as the grab will see it).
            if (const quint32 keysym = X11Connection::shared().baseKeysym(scanCode)) {
                if (const std::optional<Qt::Key> key = Keysyms::keyFor(keysym))
                    return key;
                if (const quint32 latin = X11Connection::usKeysymAt(static_cast<xcb_keycode_t>(scanCode)))
                    return Keysyms::keyFor(latin);
                return std::nullopt;
            }
            return Keysyms::forKey(Qt::Key(qtKey)) ? std::optional<Qt::Key>(Qt::Key(qtKey)) : std::nullopt;
        },
        [&hotkey](QKeyCombination candidate) {
            return hotkey.shortcuts().isTakenElsewhere(candidate) ? QList<QKeyCombination>{candidate}
                                                                  : QList<QKeyCombination>{};
        },
        [] { return ShortcutValidator::desktopName(X11Connection::shared().windowManagerName()); },
        [] { QApplication::beep(); },
    };
}

