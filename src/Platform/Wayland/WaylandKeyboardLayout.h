#pragma once

#include "KeyboardLayout.h"

#include <QString>

struct xkb_context;
struct xkb_keymap;

// The compositor's keymap, read through a keyboard of our own on Qt's connection.
//
// Lesson: a wl_keyboard receives every key typed into the program's windows, and the
// events of a private queue wait until someone dispatches it; a keyboard kept open
// would pile up the keys typed in Settings for the whole run. So the keyboard lives
// only while its keymap is read (`refresh`: at first use and at each showing of the
// panel, where a new layout may have been added) and the map is kept.
//
// Mutter and KWin hand every client the session's one keymap, all the user's layouts
// in it. wlroots (sway) hands over the map of the keyboard typed on last, and none
// before any was: right after a virtual keyboard typed, its map, which may carry no
// layout names. Where no map comes, the last one is kept.
//
// Where the session has no keyboard or no Wayland connection, nothing is known: keys
// fall back to Qt's own and to the US positions.
class WaylandKeyboardLayout final : public KeyboardLayout {
public:
    WaylandKeyboardLayout();
    ~WaylandKeyboardLayout() override;
    WaylandKeyboardLayout(const WaylandKeyboardLayout&) = delete;
    WaylandKeyboardLayout& operator=(const WaylandKeyboardLayout&) = delete;

    // Reads the compositor's keymap again; false (the old map kept) when none came.
    bool refresh();
    void reread() override { refresh(); }

    quint32 baseKeysym(quint32 keycode) override;
    std::vector<quint32> keycodes(quint32 keysym) override;

private:
    // The map read at first use; whether it is there.
    bool readOnce();

    bool m_read = false;
    xkb_context* m_context = nullptr;
    xkb_keymap* m_keymap = nullptr;
    QString m_said;
};
