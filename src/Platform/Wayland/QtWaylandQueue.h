#pragma once

struct wl_display;
struct wl_event_queue;
struct wl_registry;

// Qt's own Wayland connection, read on an event queue of our own, so that Qt's events
// are neither taken nor dispatched here and ours wait until we dispatch them. Objects
// made from `registry()` deliver their events to this queue. Empty (no display) where
// Qt does not draw on Wayland.
class QtWaylandQueue {
public:
    QtWaylandQueue();
    ~QtWaylandQueue();
    QtWaylandQueue(const QtWaylandQueue&) = delete;
    QtWaylandQueue& operator=(const QtWaylandQueue&) = delete;

    explicit operator bool() const { return m_display != nullptr; }
    wl_display* display() const { return m_display; }
    wl_event_queue* queue() const { return m_queue; }

    // The compositor's globals, announced on this queue; the caller destroys it.
    wl_registry* registry();
    // Sends what is pending and waits for the compositor's answer to all of it; false
    // when the connection failed.
    bool roundtrip();
    // Handles what is already on the queue, without waiting.
    void dispatchPending();

private:
    wl_display* m_display = nullptr;
    wl_display* m_wrapper = nullptr;
    wl_event_queue* m_queue = nullptr;
};
