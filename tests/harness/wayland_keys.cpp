// The user's keyboard on a headless Wayland compositor, through the virtual-keyboard
// protocol.
//
//   wayland_keys hold LAYOUT      a keyboard of that layout ("us,ua", "ua") kept until
//                                 killed, as a physical one is: the seat has a keyboard
//                                 all along, and clients hold their wl_keyboard
//   wayland_keys press KEY…       presses each key or combination ("ctrl+s", "Return",
//                                 "alt+space", "Right") on a US keyboard with evdev key
//                                 codes, as shortcuts expect them
//
// "ready" on standard output once the keyboard is set up.

#include "virtual-keyboard-unstable-v1-client-protocol.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Both globals start null and are filled by onGlobal during main's first round trip, which is why
// main checks them only after it. From there main compiles a keymap, uploads it to a virtual
// keyboard on that seat and prints "ready". In hold mode it then just serves the connection. In
// press mode it turns each argument into key and modifier requests, looking codes up with
// evdevCodeOf in the same keymap it uploaded.
wl_seat* seat = nullptr;
zwp_virtual_keyboard_manager_v1* manager = nullptr;

void onGlobal(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    // The first seat announced is kept. Both globals are bound at version 1, so the advertised
    // version needs no check.
    if (!seat && std::strcmp(interface, wl_seat_interface.name) == 0)
        seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
}
void onGlobalRemoved(void*, wl_registry*, uint32_t) {}
const wl_registry_listener listener{onGlobal, onGlobalRemoved};

// Messages go to standard error, leaving standard output to "ready"; the result is main's exit
// status.
int fail(const char* what)
{
    std::fprintf(stderr, "wayland_keys: %s\n", what);
    return 1;
}

// The evdev key code whose first level is `keysym` in `keymap`.
int evdevCodeOf(xkb_keymap* keymap, xkb_keysym_t keysym)
{
    // Looks only at the first layout and the unshifted level, and the lowest matching code wins.
    // XKB codes are evdev codes plus 8: "s" on a US keymap is 39, so 31 is returned.
    for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap); code <= xkb_keymap_max_keycode(keymap); ++code) {
        const xkb_keysym_t* symbols = nullptr;
        if (xkb_keymap_key_get_syms_by_level(keymap, code, 0, 0, &symbols) > 0 && symbols[0] == keysym)
            return int(code) - 8;
    }
    // Callers take any negative value as "not found".
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || (std::strcmp(argv[1], "hold") != 0 && std::strcmp(argv[1], "press") != 0))
        return fail("usage: wayland_keys hold LAYOUT | press KEY...");
    const bool hold = std::strcmp(argv[1], "hold") == 0;

    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return fail("no Wayland display");
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, nullptr);
    wl_display_roundtrip(display);
    if (!seat || !manager)
        return fail("the compositor offers no virtual keyboard");

    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", hold ? argv[2] : "us", "", ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap)
        return fail("unknown layout");
    char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    // The size counts the terminating NUL, which is written to the memory file too.
    const size_t size = std::strlen(text) + 1;
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, text, size) != ssize_t(size))
        return fail("cannot pass the keymap");
    zwp_virtual_keyboard_v1* keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat);
    // The protocol requires a keymap before any key or modifiers request.
    zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, size);
    // A protocol error surfaces here as -1, so "ready" is printed only after the compositor has
    // handled the keymap.
    if (wl_display_roundtrip(display) < 0)
        return fail("the compositor refused the keyboard");
    std::puts("ready");
    // Needed when standard output is a pipe: hold mode stays in its loop, and the line would sit
    // in the buffer.
    std::fflush(stdout);

    if (hold) {
        // Blocks for events until the connection fails.
        while (wl_display_dispatch(display) != -1) {
        }
        return 0;
    }

    uint32_t time = 0;
    const auto key = [&](int code, bool pressed) {
        // Timestamps are a counter, not a clock: 10, 20, 30 and so on across all combinations. The
        // request is only queued here.
        zwp_virtual_keyboard_v1_key(keyboard, time += 10, uint32_t(code),
                                    pressed ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    };
    for (int i = 2; i < argc; ++i) {
        // "ctrl+shift+s": modifiers, then the key.
        std::vector<std::string> parts;
        std::string combination = argv[i];
        for (size_t start = 0;;) {
            const size_t plus = combination.find('+', start);
            parts.push_back(combination.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
            if (plus == std::string::npos)
                break;
            start = plus + 1;
        }
        std::vector<int> held;
        uint32_t mask = 0;
        // Every part but the last is a modifier; a lone "Return" skips this loop.
        for (size_t p = 0; p + 1 < parts.size(); ++p) {
            const std::string& m = parts[p];
            const char* keysym = m == "ctrl" ? "Control_L" : m == "alt" ? "Alt_L" : m == "shift" ? "Shift_L" : m == "super" ? "Super_L" : nullptr;
            const char* modifier = m == "ctrl" ? XKB_MOD_NAME_CTRL : m == "alt" ? XKB_MOD_NAME_ALT : m == "shift" ? XKB_MOD_NAME_SHIFT : XKB_MOD_NAME_LOGO;
            const int code = keysym ? evdevCodeOf(keymap, xkb_keysym_from_name(keysym, XKB_KEYSYM_NO_FLAGS)) : -1;
            if (code < 0)
                return fail("unknown modifier");
            key(code, true);
            held.push_back(code);
            // The mask accumulates: with Control at index 2 and Shift at index 0, "ctrl+shift+s"
            // sends 4, then 5.
            mask |= 1u << xkb_keymap_mod_get_index(keymap, modifier);
            // Key events alone don't carry the modifier state in this protocol, so it is sent
            // before the main key goes down.
            zwp_virtual_keyboard_v1_modifiers(keyboard, mask, 0, 0, 0);
        }
        // Case is ignored, so "return" finds Return as well.
        const int code = evdevCodeOf(keymap, xkb_keysym_from_name(parts.back().c_str(), XKB_KEYSYM_CASE_INSENSITIVE));
        if (code < 0)
            return fail("unknown key");
        key(code, true);
        key(code, false);
        // Modifiers go up in reverse order, Shift before Control for "ctrl+shift+s".
        for (auto it = held.rbegin(); it != held.rend(); ++it)
            key(*it, false);
        zwp_virtual_keyboard_v1_modifiers(keyboard, 0, 0, 0, 0);
        // Sends the queued requests and waits until the compositor has processed them, before the
        // pause that separates combinations.
        wl_display_roundtrip(display);
        usleep(60 * 1000);
    }
    zwp_virtual_keyboard_v1_destroy(keyboard);
    // Without this the queued destroy request might not be sent before exit.
    wl_display_roundtrip(display);
    return 0;
}
