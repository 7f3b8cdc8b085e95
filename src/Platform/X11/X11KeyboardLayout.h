#pragma once

#include "KeyboardLayout.h"
#include "X11Connection.h"

// The X server's keyboard map, as the connection keeps it (read again when the layout
// changes).
class X11KeyboardLayout final : public KeyboardLayout {
public:
    explicit X11KeyboardLayout(X11Connection& x) : m_x(x) {}

    quint32 baseKeysym(quint32 keycode) override { return m_x.baseKeysym(keycode); }
    std::vector<quint32> keycodes(quint32 keysym) override
    {
        const std::vector<xcb_keycode_t> codes = m_x.keycodes(keysym);
        return {codes.begin(), codes.end()};
    }

private:
    X11Connection& m_x;
};
