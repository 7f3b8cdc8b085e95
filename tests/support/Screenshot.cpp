/*
 * Talks to an X server straight through xcb to find, photograph and close windows from a test.
 * Each call that takes a display name opens its own short-lived connection to it, so no state is
 * shared between calls, and a failed connection or reply gives false, an empty result or nothing
 * done. The settling loop knows nothing of X and only compares the pictures its callback returns.
 */
#include "Screenshot.h"

#include <QElapsedTimer>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// One connection for the length of a scope. `screen`, the first of the server's setup, stays null
// when connecting failed, and callers test that before sending anything. xcb wants even a failed
// connection disconnected, so the destructor does it unconditionally.
struct Connection {
    explicit Connection(const QString& display)
    {
        c = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        if (!xcb_connection_has_error(c))
            screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    }
    ~Connection() { xcb_disconnect(c); }
    xcb_connection_t* c;
    xcb_screen_t* screen = nullptr;
};

}  // namespace

bool hasCompositor(const QString& display)
{
    Connection x(display);
    if (!x.screen)
        return false;
    // An array, not a pointer, so that `sizeof name - 1` is the length without the terminating
    // NUL: 13 here.
    const char name[] = "_NET_WM_CM_S0";
    auto* atom = xcb_intern_atom_reply(x.c, xcb_intern_atom(x.c, 0, sizeof name - 1, name), nullptr);
    auto* owner = atom ? xcb_get_selection_owner_reply(x.c, xcb_get_selection_owner(x.c, atom->atom), nullptr) : nullptr;
    const bool owned = owner && owner->owner != XCB_NONE;
    std::free(atom);
    std::free(owner);
    return owned;
}

QRect windowGeometry(const QString& display, quint32 window)
{
    Connection x(display);
    if (!x.screen)
        return {};
    auto* geometry = xcb_get_geometry_reply(x.c, xcb_get_geometry(x.c, window), nullptr);
    // A window's own x and y are relative to its parent, often a window manager's frame, so its
    // origin is translated to the root: at 0,20 in a borderless frame at 100,50 it gives 100,70.
    auto* position = xcb_translate_coordinates_reply(x.c, xcb_translate_coordinates(x.c, window, x.screen->root, 0, 0),
                                                     nullptr);
    QRect rect;
    if (geometry && position)
        rect = QRect(position->dst_x, position->dst_y, geometry->width, geometry->height);
    std::free(geometry);
    std::free(position);
    return rect;
}

QImage grabScreen(const QString& display, const QRect& area, quint32 window)
{
    Connection x(display);
    if (!x.screen || area.isEmpty())
        return {};
    const xcb_drawable_t drawable = window ? window : x.screen->root;
    auto* image = xcb_get_image_reply(
        x.c,
        xcb_get_image(x.c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, area.x(), area.y(), area.width(), area.height(), ~0u),
        nullptr);
    if (!image)
        return {};
    // 24-bit depth arrives as 32-bit BGRX pixels, which is QImage's RGB32.
    const QImage view(xcb_get_image_data(image), area.width(), area.height(), area.width() * 4, QImage::Format_RGB32);
    // `view` only borrows the reply's memory; the deep copy must come before the free.
    QImage copy = view.copy();
    std::free(image);
    return copy;
}

void requestClose(const QString& display, quint32 window)
{
    Connection x(display);
    if (!x.screen)
        return;
    const auto atom = [&](const char* name) {
        auto* reply = xcb_intern_atom_reply(x.c, xcb_intern_atom(x.c, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // Answered before the connection goes. Sent, flushed and dropped at once, the
    // message was lost now and then with both cores busy (the program never saw it
    // and the window stayed), as if the server, scheduled only after the hang-up,
    // closed the connection without reading what was still on it.
    const xcb_void_cookie_t sent =
        xcb_send_event_checked(x.c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    // Waits for the server's answer; an error, such as a window already gone, is dropped.
    std::free(xcb_request_check(x.c, sent));
}

QImage settledPicture(const std::function<QImage()>& grab, int timeoutMs, int pauseMs)
{
    QImage last = grab();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        QThread::msleep(pauseMs);
        QImage next = grab();
        // Two failed grabs would compare equal, so a null picture never counts as settled.
        // Pictures A, B, B end the loop after two pauses.
        if (!next.isNull() && next == last)
            break;
        last = std::move(next);
    }
    return last;
}
