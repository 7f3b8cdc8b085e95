#pragma once

#include <Qt>

#include <optional>
#include <vector>

// The keyboard's keys as the session's layout has them, by key code (XKB's codes,
// evdev's plus 8, alike on X11 and Wayland). The panel's Ctrl+C and "=" and a recorded
// shortcut name a key, whatever the layout in use types with it; the session's back end
// reads the layout (the X server's map, the compositor's keymap).
class KeyboardLayout {
public:
    virtual ~KeyboardLayout() = default;

    // The symbol a key types without modifiers in the first layout; 0 when unknown.
    virtual quint32 baseKeysym(quint32 keycode) = 0;
    // The keys that type a symbol, in any layout, at any level; empty when none does.
    virtual std::vector<quint32> keycodes(quint32 keysym) = 0;
    // Where reading the layout waits for the desktop (Wayland): reads it, once, so that no
    // key looked up waits (called at the start); after that, takes in a layout the
    // desktop sent since (called at each showing of the panel). Nothing on X11, where
    // the connection takes in a new layout as it comes.
    virtual void reread() {}

    // The same; for a Latin letter or digit that no layout types (a Ukrainian layout
    // alone), the key that carries it on a US keyboard, so that "Meta+Alt+B" and the
    // panel's Ctrl+C still name a key.
    std::vector<quint32> keycodesOrUsPosition(quint32 keysym);
    // The key a recorded shortcut names: the key's own symbol in the first layout, so
    // that Shift+7 is recorded as Shift+7, not "&"; a letter key of a layout without
    // Latin letters is the letter it carries on a US keyboard (Meta+Alt+И is
    // Meta+Alt+B, as a grab sees it); Qt's key where the layout is not known. Nothing
    // for a key no shortcut can use.
    std::optional<Qt::Key> shortcutKey(int qtKey, quint32 keycode);

    // The Latin letter or digit a key code carries on a US keyboard (0 for other keys).
    static quint32 usKeysymAt(quint32 keycode);
};
