#pragma once

#include <string_view>

// Which session this is, from its two variables alone — plain C++, so that the small
// launcher, which loads no library of the program's, decides as the program does.
namespace SessionRule {

// Wayland where the session says so (XDG_SESSION_TYPE=wayland) or a Wayland display
// is given (WAYLAND_DISPLAY) — unless the session says it is X11, which may be given a
// Wayland display too.
bool isWayland(std::string_view sessionType, std::string_view waylandDisplay);

}  // namespace SessionRule
