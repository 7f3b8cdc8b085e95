/*
 * Sends the paste shortcut from a virtual keyboard that the constructor creates, gives a keymap
 * and confirms with a round trip. A step that fails there stores its reason in m_problem and
 * leaves m_keyboard null, which is the one sign that pasting is unavailable. postPaste() returns
 * that reason, or an error if the connection breaks, and nullopt once the compositor has taken the
 * whole sequence.
 */
#include "WaylandVirtualKeyboard.h"

#include "WaylandGlobals.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <memory>

WaylandVirtualKeyboard::WaylandVirtualKeyboard()
{
    m_display = wl_display_connect(nullptr);
    if (!m_display) {
        m_problem = tr("немає з'єднання з композитором Wayland");
        return;
    }
    const WaylandGlobals<zwp_virtual_keyboard_manager_v1> globals(m_display, zwp_virtual_keyboard_manager_v1_interface, 1);
    m_seat = globals.seat;
    m_manager = globals.manager;
    if (!m_manager || !m_seat) {
        m_problem = tr("композитор не дає віртуальної клавіатури (zwp_virtual_keyboard_manager_v1)");
        return;
    }
    m_keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(m_manager, m_seat);
    // The keymap has to precede the first key: the protocol treats a key event without one as an
    // error.
    if (!uploadKeymap()) {
        zwp_virtual_keyboard_v1_destroy(m_keyboard);
        m_keyboard = nullptr;
        return;
    }
    // A compositor that refuses (unauthorized) says so in the round trip.
    if (wl_display_roundtrip(m_display) < 0) {
        m_problem = tr("композитор відмовив у віртуальній клавіатурі");
        m_keyboard = nullptr;
    }
}

WaylandVirtualKeyboard::~WaylandVirtualKeyboard()
{
    if (m_keyboard)
        zwp_virtual_keyboard_v1_destroy(m_keyboard);
    if (m_display)
        wl_display_disconnect(m_display);
}

bool WaylandVirtualKeyboard::uploadKeymap()
{
    // The standard keymap of a US keyboard: evdev key codes, Control on its usual bit.
    std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(xkb_context_new(XKB_CONTEXT_NO_FLAGS),
                                                                       xkb_context_unref);
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap(
        context ? xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr,
        xkb_keymap_unref);
    if (!keymap) {
        m_problem = tr("не вдалося скласти розкладку для віртуальної клавіатури (xkbcommon)");
        return false;
    }
    // A modifier's index in the keymap is its bit in the mask: Shift at index 0 gives 1, Control
    // at index 2 gives 4.
    m_controlMask = 1u << xkb_keymap_mod_get_index(keymap.get(), XKB_MOD_NAME_CTRL);
    m_shiftMask = 1u << xkb_keymap_mod_get_index(keymap.get(), XKB_MOD_NAME_SHIFT);
    std::unique_ptr<char, decltype(&free)> text(xkb_keymap_get_as_string(keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1), free);
    // The closing NUL is counted and sent too, since the receiver reads the map as a C string.
    const size_t size = std::strlen(text.get()) + 1;
    const int fd = memfd_create("lampstride-keymap", MFD_CLOEXEC);
    // A short write counts as a failure as well, as the compositor would otherwise get a truncated
    // map.
    if (fd < 0 || write(fd, text.get(), size) != static_cast<ssize_t>(size)) {
        if (fd >= 0)
            close(fd);
        m_problem = tr("не вдалося передати розкладку композитору");
        return false;
    }
    zwp_virtual_keyboard_v1_keymap(m_keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, size);
    // libwayland duplicates the descriptor when it queues the request, so ours can be closed
    // before anything is flushed.
    close(fd);
    return true;
}

bool WaylandVirtualKeyboard::isAvailable()
{
    return m_keyboard != nullptr;
}

void WaylandVirtualKeyboard::key(quint32 evdevCode, bool pressed)
{
    // The timestamps come from a counter and not from a clock; they only have to move forward. The
    // first plain Ctrl+V carries 10, 20, 30 and 40.
    m_time += 10;
    zwp_virtual_keyboard_v1_key(m_keyboard, m_time, evdevCode,
                                pressed ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
}

std::optional<QString> WaylandVirtualKeyboard::postPaste(PasteKeys keys)
{
    if (!m_keyboard)
        return m_problem;
    // Only this keyboard's own modifiers count: what the user still holds on theirs is
    // not mixed in (the seat takes the state of the keyboard that sent the last event).
    const bool withShift = keys == PasteKeys::CtrlShiftV;
    key(KEY_LEFTCTRL, true);
    if (withShift)
        key(KEY_LEFTSHIFT, true);
    // The modifier state is stated outright and ahead of V, because clients take it from this
    // event and not from the Control key press. With Shift the mask is 4 | 1 = 5, without it 4.
    zwp_virtual_keyboard_v1_modifiers(m_keyboard, m_controlMask | (withShift ? m_shiftMask : 0), 0, 0, 0);
    key(KEY_V, true);
    key(KEY_V, false);
    if (withShift)
        key(KEY_LEFTSHIFT, false);
    key(KEY_LEFTCTRL, false);
    // Clears the state again; otherwise clients would go on treating Control as held.
    zwp_virtual_keyboard_v1_modifiers(m_keyboard, 0, 0, 0, 0);
    // The round trip shows that the compositor has processed the events, not that the focused
    // program has pasted yet.
    if (wl_display_flush(m_display) < 0 || wl_display_roundtrip(m_display) < 0)
        return tr("з'єднання з композитором Wayland втрачено");
    return std::nullopt;
}
