#include "X11SyntheticInput.h"

#include "X11Connection.h"
#include "X11KeystrokeHold.h"
#include "XcbReply.h"

#include <xcb/xtest.h>

#include <X11/keysym.h>

#include <cstdlib>
#include <memory>

X11SyntheticInput::X11SyntheticInput(X11Connection& connection, Scheduler& scheduler, X11KeystrokeHold* hold)
    : m_x(connection), m_scheduler(scheduler), m_hold(hold)
{
}

bool X11SyntheticInput::isAvailable()
{
    if (!m_x.isValid())
        return false;
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(m_x.connection(), &xcb_test_id);
    return xtest && xtest->present;
}

std::optional<QString> X11SyntheticInput::postPaste(PasteKeys keys)
{
    if (!isAvailable())
        return tr("X-сервер не має розширення XTest");
    const std::vector<xcb_keycode_t> control = m_x.keycodes(XK_Control_L);
    if (control.empty())
        return tr("у розкладці клавіатури немає клавіші Ctrl");
    const std::vector<xcb_keycode_t> shift = m_x.keycodes(XK_Shift_L);
    const bool withShift = keys == PasteKeys::CtrlShiftV;
    if (withShift && shift.empty())
        return tr("у розкладці клавіатури немає клавіші Shift");
    const std::optional<xcb_keycode_t> v = keyForV();
    if (!v)
        return tr("у розкладці немає клавіші «v» і немає вільного коду клавіші, щоб її призначити");
    xcb_connection_t* c = m_x.connection();
    auto key = [&](uint8_t type, xcb_keycode_t code) {
        xcb_test_fake_input(c, type, code, XCB_CURRENT_TIME, m_x.root(), 0, 0, 0);
    };
    const auto send = [&] {
        // Modifiers still held (Alt of the shortcut, Shift…) would turn Ctrl+V into
        // something else: release them first.
        for (xcb_keycode_t held : m_x.modifierKeycodesDown())
            key(XCB_KEY_RELEASE, held);
        key(XCB_KEY_PRESS, control.front());
        if (withShift)
            key(XCB_KEY_PRESS, shift.front());
        key(XCB_KEY_PRESS, *v);
        key(XCB_KEY_RELEASE, *v);
        if (withShift)
            key(XCB_KEY_RELEASE, shift.front());
        key(XCB_KEY_RELEASE, control.front());
    };
    // The next shortcut may already hold the keyboard for the panel.
    if (m_hold)
        m_hold->letThrough(send);
    else
        send();
    m_x.flush();
    return std::nullopt;
}

std::optional<xcb_keycode_t> X11SyntheticInput::keyForV()
{
    // With a Ukrainian group active the key of "v" types "м"; toolkits still read
    // Ctrl with that key as Ctrl+V, since another group of the map has "v" there.
    if (m_spareKey == 0) {
        const std::vector<xcb_keycode_t> v = m_x.keycodes(XK_v);
        if (!v.empty())
            return v.front();
        const std::optional<xcb_keycode_t> spare = freeKeycode();
        if (!spare)
            return std::nullopt;
        // One group with "v" and "V": a key with a single group types it in every group.
        const xcb_keysym_t symbols[] = {XK_v, XK_V};
        xcb_change_keyboard_mapping(m_x.connection(), 1, *spare, 2, symbols);
        m_spareKey = *spare;
    }
    m_scheduler.cancel(m_unbind);
    m_unbind = m_scheduler.schedule(spareKeyLifetime, [this] { unbindSpareKey(); });
    return m_spareKey;
}

std::optional<xcb_keycode_t> X11SyntheticInput::freeKeycode()
{
    xcb_connection_t* c = m_x.connection();
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const auto map = xcbReply(
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<uint8_t>(count)), nullptr));
    if (!map || map->keysyms_per_keycode == 0)
        return std::nullopt;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(map.get());
    const int perKey = map->keysyms_per_keycode;
    // From the top: the highest key codes belong to no key of a real keyboard.
    for (int index = count - 1; index >= 0; --index) {
        bool empty = true;
        for (int level = 0; level < perKey && empty; ++level)
            empty = symbols[index * perKey + level] == XCB_NO_SYMBOL;
        if (empty)
            return static_cast<xcb_keycode_t>(first + index);
    }
    return std::nullopt;
}

void X11SyntheticInput::unbindSpareKey()
{
    m_unbind = 0;
    if (m_spareKey == 0)
        return;
    const xcb_keysym_t nothing = XCB_NO_SYMBOL;
    xcb_change_keyboard_mapping(m_x.connection(), 1, m_spareKey, 1, &nothing);
    m_x.flush();
    m_spareKey = 0;
}
