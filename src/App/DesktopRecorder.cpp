/*
 * Joins a shortcut recorder to the shared hotkey manager and the current desktop session through
 * small functions, which look the session up at each call.
 */
#include "DesktopRecorder.h"

#include "DesktopSession.h"
#include "GlobalHotkeyManager.h"
#include "KeyboardLayout.h"
#include "Shared.h"

#include <QApplication>

// The recorder's link to the session's keyboard layout and the desktop.
ShortcutRecorder::Services desktopRecorderServices()
{
    GlobalHotkeyManager& hotkey = Shared::hotkey();
    return {
        hotkey,
        [](int qtKey, quint32 scanCode) { return DesktopSession::current().keyboardLayout().shortcutKey(qtKey, scanCode); },
        [&hotkey](QKeyCombination candidate) {
            // A combination held elsewhere comes back as a list of itself alone, a free one as an
            // empty list.
            return hotkey.shortcuts().isTakenElsewhere(candidate) ? QList<QKeyCombination>{candidate}
                                                                  : QList<QKeyCombination>{};
        },
        [] { return DesktopSession::current().desktopName(); },
        [] { QApplication::beep(); },
    };
}

