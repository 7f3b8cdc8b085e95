// The test's hands on a headless KWin: its fake-input protocol (org_kde_kwin_fake_input,
// offered to every client when KWin runs with KWIN_WAYLAND_NO_PERMISSION_CHECKS), on a
// Wayland connection kept for the whole run.
//
// The same commands as gnome_hands, one a line on standard input, each answered "ok"
// (or "error …"); "ready" first:
//   key CODE 1|0 · tap CODE… · chord CODE… KEY · move DX DY · click

#include "fake-input-client-protocol.h"

#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr uint32_t buttonLeft = 0x110;  // BTN_LEFT

org_kde_kwin_fake_input* fakeInput = nullptr;

void onGlobal(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        fakeInput = static_cast<org_kde_kwin_fake_input*>(wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
}
void onGlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener registryListener{onGlobal, onGlobalRemove};

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

}  // namespace

int main()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        say("error no Wayland display");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, nullptr);
    wl_display_roundtrip(display);
    if (!fakeInput) {
        say("error KWin offers no fake input (version 4) to this client");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fakeInput, "lampstride tests", "the tests' keyboard and pointer");
    // Each request reaches KWin before the answer: a round trip, then a pause for the
    // client that gets the event.
    const auto sync = [&] {
        const bool ok = wl_display_roundtrip(display) >= 0;
        usleep(15000);
        return ok;
    };
    const auto key = [&](uint32_t code, bool pressed) {
        org_kde_kwin_fake_input_keyboard_key(fakeInput, code, pressed ? 1 : 0);
        return sync();
    };
    say("ready");

    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
        std::istringstream words(buffer);
        std::string verb;
        words >> verb;
        std::vector<double> numbers;
        for (double n; words >> n;)
            numbers.push_back(n);
        bool ok = true;
        if (verb == "key" && numbers.size() == 2) {
            ok = key(uint32_t(numbers[0]), numbers[1] != 0);
        } else if (verb == "tap") {
            for (double code : numbers)
                ok = key(uint32_t(code), true) && key(uint32_t(code), false) && ok;
        } else if (verb == "chord" && numbers.size() >= 2) {
            for (size_t i = 0; i + 1 < numbers.size(); ++i)
                ok = key(uint32_t(numbers[i]), true) && ok;
            ok = key(uint32_t(numbers.back()), true) && key(uint32_t(numbers.back()), false) && ok;
            for (size_t i = numbers.size() - 1; i-- > 0;)
                ok = key(uint32_t(numbers[i]), false) && ok;
        } else if (verb == "move" && numbers.size() == 2) {
            org_kde_kwin_fake_input_pointer_motion(fakeInput, wl_fixed_from_double(numbers[0]), wl_fixed_from_double(numbers[1]));
            ok = sync();
        } else if (verb == "click") {
            for (uint32_t state : {1u, 0u}) {
                org_kde_kwin_fake_input_button(fakeInput, buttonLeft, state);
                ok = sync() && ok;
                usleep(35000);
            }
        } else {
            say("error unknown command");
            continue;
        }
        say(ok ? "ok" : "error the compositor is gone");
    }
    wl_display_disconnect(display);
    return 0;
}
