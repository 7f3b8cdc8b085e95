// Which platform back end a session gets.

#include "Session.h"

#include <gtest/gtest.h>

TEST(Session, TheBackEndFollowsTheSession)
{
    struct Case {
        const char* sessionType;     // XDG_SESSION_TYPE, nullptr: unset
        const char* waylandDisplay;  // WAYLAND_DISPLAY, nullptr: unset
        Session::Kind expected;
    };
    const Case cases[] = {
        {"x11", nullptr, Session::Kind::X11},
        {"wayland", "wayland-0", Session::Kind::Wayland},
        {"wayland", nullptr, Session::Kind::Wayland},          // the display is missing: said at the start
        {nullptr, "wayland-1", Session::Kind::Wayland},        // a compositor started by hand (sway from a tty)
        {"x11", "wayland-0", Session::Kind::X11},              // an X11 session that also names a display
        {nullptr, nullptr, Session::Kind::X11},
        {"tty", nullptr, Session::Kind::X11},
        {" Wayland ", nullptr, Session::Kind::Wayland},
    };
    for (const Case& c : cases) {
        QProcessEnvironment env;
        if (c.sessionType)
            env.insert("XDG_SESSION_TYPE", c.sessionType);
        if (c.waylandDisplay)
            env.insert("WAYLAND_DISPLAY", c.waylandDisplay);
        EXPECT_EQ(Session::detect(env), c.expected)
            << (c.sessionType ? c.sessionType : "-") << " / " << (c.waylandDisplay ? c.waylandDisplay : "-");
    }
}
