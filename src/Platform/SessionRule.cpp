/*
 * Tests a lower-case copy of the session type, stripped of whitespace, before falling back on the
 * display name.
 */
#include "SessionRule.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace SessionRule {

bool isWayland(std::string_view sessionType, std::string_view waylandDisplay)
{
    std::string type(sessionType);
    type.erase(std::remove_if(type.begin(), type.end(), [](unsigned char c) { return std::isspace(c); }), type.end());
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // Checked first: "x11" with "wayland-0" gives false, "tty" with "wayland-0" true.
    if (type == "x11")
        return false;
    return type == "wayland" || !waylandDisplay.empty();
}

}  // namespace SessionRule
