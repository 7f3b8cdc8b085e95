/*
 * Translates between Qt's key codes and X keysyms, in both directions. Letters, digits and
 * function keys are runs of consecutive codes on both sides and are converted by their distance
 * from the first; the other keys come from one table, which keyFor searches backwards. A key
 * outside these has no translation: forKey gives 0 and keyFor gives nothing.
 */
#include "Keysyms.h"

#include <QHash>

#include <xkbcommon/xkbcommon-keysyms.h>

namespace {

const QHash<int, quint32>& namedKeys()
{
    // Built once, at the first call. Tab and Backtab share a keysym, so the table cannot be
    // reversed without a choice between them.
    static const QHash<int, quint32> table = {
        {Qt::Key_Space, XKB_KEY_space}, {Qt::Key_Return, XKB_KEY_Return}, {Qt::Key_Enter, XKB_KEY_KP_Enter},
        {Qt::Key_Tab, XKB_KEY_Tab}, {Qt::Key_Backtab, XKB_KEY_Tab}, {Qt::Key_Backspace, XKB_KEY_BackSpace},
        {Qt::Key_Delete, XKB_KEY_Delete}, {Qt::Key_Insert, XKB_KEY_Insert}, {Qt::Key_Escape, XKB_KEY_Escape},
        {Qt::Key_Up, XKB_KEY_Up}, {Qt::Key_Down, XKB_KEY_Down}, {Qt::Key_Left, XKB_KEY_Left},
        {Qt::Key_Right, XKB_KEY_Right}, {Qt::Key_Home, XKB_KEY_Home}, {Qt::Key_End, XKB_KEY_End},
        {Qt::Key_PageUp, XKB_KEY_Prior}, {Qt::Key_PageDown, XKB_KEY_Next}, {Qt::Key_Print, XKB_KEY_Print},
        {Qt::Key_Pause, XKB_KEY_Pause}, {Qt::Key_Menu, XKB_KEY_Menu}, {Qt::Key_Comma, XKB_KEY_comma},
        {Qt::Key_Period, XKB_KEY_period}, {Qt::Key_Slash, XKB_KEY_slash}, {Qt::Key_Semicolon, XKB_KEY_semicolon},
        {Qt::Key_Apostrophe, XKB_KEY_apostrophe}, {Qt::Key_BracketLeft, XKB_KEY_bracketleft},
        {Qt::Key_BracketRight, XKB_KEY_bracketright}, {Qt::Key_Backslash, XKB_KEY_backslash},
        {Qt::Key_Minus, XKB_KEY_minus}, {Qt::Key_Equal, XKB_KEY_equal}, {Qt::Key_QuoteLeft, XKB_KEY_grave},
        {Qt::Key_Plus, XKB_KEY_plus},
    };
    return table;
}

}  // namespace

namespace Keysyms {

quint32 forKey(Qt::Key key)
{
    // Letters give the small letter's keysym, the one a key types without Shift: Key_C is Key_A +
    // 2 and becomes XKB_KEY_c.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return XKB_KEY_a + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return XKB_KEY_0 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return XKB_KEY_F1 + (key - Qt::Key_F1);
    return namedKeys().value(key, 0);
}

std::optional<Qt::Key> keyFor(quint32 keysym)
{
    if (keysym >= XKB_KEY_a && keysym <= XKB_KEY_z)
        return Qt::Key(Qt::Key_A + (keysym - XKB_KEY_a));
    // Capitals name the same key, so a capital passed through keyFor and forKey comes back small.
    if (keysym >= XKB_KEY_A && keysym <= XKB_KEY_Z)
        return Qt::Key(Qt::Key_A + (keysym - XKB_KEY_A));
    if (keysym >= XKB_KEY_0 && keysym <= XKB_KEY_9)
        return Qt::Key(Qt::Key_0 + (keysym - XKB_KEY_0));
    if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F35)
        return Qt::Key(Qt::Key_F1 + (keysym - XKB_KEY_F1));
    for (auto it = namedKeys().cbegin(); it != namedKeys().cend(); ++it)
        if (it.value() == keysym && it.key() != Qt::Key_Backtab)
            return Qt::Key(it.key());
    return std::nullopt;
}

}  // namespace Keysyms
