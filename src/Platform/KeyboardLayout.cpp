#include "KeyboardLayout.h"

#include "Keysyms.h"

#include <xkbcommon/xkbcommon-keysyms.h>

namespace {

// The letters and digits of a US keyboard by their key codes in the evdev keymap
// (every X server with XKB's evdev rules, every Wayland compositor): digits from 10,
// letters row by row from 24.
constexpr char usKeys[] = "1234567890\0\0\0\0qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";
constexpr int firstUsKey = 10;

}  // namespace

quint32 KeyboardLayout::usKeysymAt(quint32 keycode)
{
    const qint64 index = qint64(keycode) - firstUsKey;
    if (index < 0 || index >= qint64(sizeof usKeys) - 1 || usKeys[index] == 0)
        return 0;
    return static_cast<quint32>(usKeys[index]);  // Latin letters and digits are their own keysyms
}

std::vector<quint32> KeyboardLayout::keycodesOrUsPosition(quint32 keysym)
{
    std::vector<quint32> codes = keycodes(keysym);
    if (!codes.empty())
        return codes;
    const quint32 lower = keysym >= XKB_KEY_A && keysym <= XKB_KEY_Z ? keysym - XKB_KEY_A + XKB_KEY_a : keysym;
    for (int i = 0; i < static_cast<int>(sizeof usKeys) - 1; ++i)
        if (usKeys[i] != 0 && static_cast<quint32>(usKeys[i]) == lower)
            return {static_cast<quint32>(firstUsKey + i)};
    return {};
}

std::optional<Qt::Key> KeyboardLayout::shortcutKey(int qtKey, quint32 keycode)
{
    if (const quint32 keysym = baseKeysym(keycode)) {
        if (const std::optional<Qt::Key> key = Keysyms::keyFor(keysym))
            return key;
        if (const quint32 latin = usKeysymAt(keycode))
            return Keysyms::keyFor(latin);
        return std::nullopt;
    }
    return Keysyms::forKey(Qt::Key(qtKey)) ? std::optional<Qt::Key>(Qt::Key(qtKey)) : std::nullopt;
}
