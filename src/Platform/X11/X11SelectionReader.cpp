#include "X11SelectionReader.h"

#include "XcbReply.h"

#include <algorithm>
#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

uint8_t typeOf(const xcb_generic_event_t* event)
{
    return event->response_type & 0x7f;
}

}  // namespace

X11SelectionReader::X11SelectionReader() = default;

X11SelectionReader::~X11SelectionReader()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool X11SelectionReader::open()
{
    if (m_connection && !xcb_connection_has_error(m_connection))
        return true;
    if (m_connection)
        xcb_disconnect(m_connection);
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
    m_clipboard = atom("CLIPBOARD");
    m_property = atom("LAMPSTRIDE_SELECTION");
    m_incr = atom("INCR");
    return m_clipboard != XCB_NONE;
}

xcb_atom_t X11SelectionReader::atom(const QByteArray& name)
{
    auto r = xcbReply(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(name.size()), name.constData()), nullptr));
    return r ? r->atom : XCB_NONE;
}

bool X11SelectionReader::hasOwner()
{
    if (!open())
        return false;
    auto r = xcbReply(xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, m_clipboard), nullptr));
    return r && r->owner != XCB_NONE;
}

std::optional<QStringList> X11SelectionReader::targets(QDeadlineTimer deadline)
{
    if (!open())
        return std::nullopt;
    const std::optional<std::pair<xcb_atom_t, QByteArray>> data = transfer(atom("TARGETS"), deadline);
    if (!data || data->second.size() % 4 != 0)
        return std::nullopt;
    // A list of atoms; their names are asked for all at once, then collected.
    const auto count = data->second.size() / 4;
    std::vector<xcb_get_atom_name_cookie_t> cookies;
    for (qsizetype i = 0; i < count; ++i) {
        xcb_atom_t value;
        std::memcpy(&value, data->second.constData() + i * 4, 4);
        cookies.push_back(xcb_get_atom_name(m_connection, value));
    }
    QStringList names;
    for (xcb_get_atom_name_cookie_t cookie : cookies) {
        auto r = xcbReply(xcb_get_atom_name_reply(m_connection, cookie, nullptr));
        if (r)
            names.append(QString::fromLatin1(xcb_get_atom_name_name(r.get()), xcb_get_atom_name_name_length(r.get())));
    }
    return names;
}

std::optional<QByteArray> X11SelectionReader::convert(const QString& target, QDeadlineTimer deadline)
{
    if (!open())
        return std::nullopt;
    const xcb_atom_t wanted = atom(target.toLatin1());
    if (wanted == XCB_NONE)
        return std::nullopt;
    std::optional<std::pair<xcb_atom_t, QByteArray>> data = transfer(wanted, deadline);
    if (!data)
        return std::nullopt;
    return std::move(data->second);
}

std::optional<std::pair<xcb_atom_t, QByteArray>> X11SelectionReader::transfer(xcb_atom_t target, QDeadlineTimer deadline)
{
    // 0. Every transfer comes into a window of its own, destroyed after it: an owner
    //    given up on may go on writing chunks into the window it was given, and what it
    //    writes must never be taken for the next owner's data. Once the window is gone
    //    its writes fail on its own side.
    m_window = xcb_generate_id(m_connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, m_root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    struct Destroyed {
        xcb_connection_t* connection;
        xcb_window_t window;
        ~Destroyed()
        {
            xcb_destroy_window(connection, window);
            xcb_flush(connection);
        }
    } destroyed{m_connection, m_window};
    // 1. Ask the owner to convert the selection into that window's property.
    xcb_convert_selection(m_connection, m_window, m_clipboard, target, m_property, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
    // 2. Its answer: the property, or none when it refuses. An answer to an earlier
    //    request that timed out names another target and is passed over.
    xcb_generic_event_t* event = waitFor([&](xcb_generic_event_t* e) {
        if (typeOf(e) != XCB_SELECTION_NOTIFY)
            return false;
        auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(e);
        return notify->requestor == m_window && notify->selection == m_clipboard && notify->target == target;
    }, deadline);
    if (!event)
        return std::nullopt;
    const bool refused = reinterpret_cast<xcb_selection_notify_event_t*>(event)->property == XCB_NONE;
    std::free(event);
    if (refused)
        return std::nullopt;
    std::optional<std::pair<xcb_atom_t, QByteArray>> data = readProperty();
    if (!data || data->first != m_incr)
        return data;
    // 3. Large data comes in chunks (INCR): deleting the property (done by reading
    //    it) asks for the next one; an empty chunk ends the transfer. An owner that is
    //    sending is not one that hangs: each chunk gives the next as long as the first
    //    answer had, up to maxIncrementalTransfer for the whole.
    QByteArray whole;
    xcb_atom_t type = XCB_NONE;
    const qint64 stall = std::max<qint64>(deadline.remainingTime(), 50);
    const QDeadlineTimer wholeLimit(maxIncrementalTransfer);
    for (;;) {
        event = waitFor([&](xcb_generic_event_t* e) {
            if (typeOf(e) != XCB_PROPERTY_NOTIFY)
                return false;
            auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(e);
            return notify->window == m_window && notify->atom == m_property && notify->state == XCB_PROPERTY_NEW_VALUE;
        }, deadline);
        if (!event)
            return std::nullopt;
        std::free(event);
        std::optional<std::pair<xcb_atom_t, QByteArray>> chunk = readProperty();
        if (!chunk)
            return std::nullopt;
        if (chunk->second.isEmpty())
            return std::make_pair(type, whole);
        type = chunk->first;
        whole += chunk->second;
        deadline = QDeadlineTimer(std::min<qint64>(stall, wholeLimit.remainingTime()));
    }
}

std::optional<std::pair<xcb_atom_t, QByteArray>> X11SelectionReader::readProperty()
{
    auto r = xcbReply(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 1, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
        nullptr));
    if (!r || r->type == XCB_NONE)
        return std::nullopt;
    const int length = xcb_get_property_value_length(r.get());
    return std::make_pair(r->type, QByteArray(static_cast<const char*>(xcb_get_property_value(r.get())), length));
}

xcb_generic_event_t* X11SelectionReader::waitFor(const std::function<bool(xcb_generic_event_t*)>& wanted,
                                                 QDeadlineTimer deadline)
{
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            if (wanted(event))
                return event;
            std::free(event);
        }
        if (xcb_connection_has_error(m_connection) || deadline.hasExpired())
            return nullptr;
        pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        const qint64 remaining = deadline.remainingTime();
        ::poll(&descriptor, 1, remaining < 0 ? -1 : static_cast<int>(remaining));
    }
}
