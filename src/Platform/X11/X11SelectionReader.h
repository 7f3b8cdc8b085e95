#pragma once

#include "SelectionReader.h"

#include <xcb/xcb.h>

#include <functional>
#include <utility>

// The CLIPBOARD selection read through a connection of its own (events of Qt's
// connection and of the program's other X11 work never mix with the transfer), each
// transfer into a window of its own (an abandoned one's late data never mixes either),
// with the ICCCM conversion protocol including INCR transfers of large data.
// Every wait is bounded by the caller's deadline; an INCR transfer whose chunks keep
// coming gets that much time again after each one, up to maxIncrementalTransfer.
class X11SelectionReader : public SelectionReader {
public:
    // An INCR transfer that keeps sending may take this long in all (a 50 MB image
    // takes 250–300 ms here); one that stops sending is given up on at the deadline.
    static constexpr qint64 maxIncrementalTransfer = 5000;

    X11SelectionReader();
    ~X11SelectionReader() override;

    bool hasOwner() override;
    std::optional<QStringList> targets(QDeadlineTimer deadline) override;
    std::optional<QByteArray> convert(const QString& target, QDeadlineTimer deadline) override;

private:
    bool open();
    xcb_atom_t atom(const QByteArray& name);
    // The converted bytes and their type, after SelectionNotify (and INCR, if used).
    std::optional<std::pair<xcb_atom_t, QByteArray>> transfer(xcb_atom_t target, QDeadlineTimer deadline);
    std::optional<std::pair<xcb_atom_t, QByteArray>> readProperty();
    // The next event for which `wanted` holds, or nothing once the deadline passes.
    xcb_generic_event_t* waitFor(const std::function<bool(xcb_generic_event_t*)>& wanted, QDeadlineTimer deadline);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    // The window of the transfer under way.
    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_clipboard = XCB_NONE;
    xcb_atom_t m_property = XCB_NONE;
    xcb_atom_t m_incr = XCB_NONE;
};
