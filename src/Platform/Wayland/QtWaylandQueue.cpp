/*
 * Borrows Qt's wl_display and pairs it with a private event queue. Off Wayland the constructor
 * leaves the pointers null, and the other methods test the display before they use it.
 */
#include "QtWaylandQueue.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

QtWaylandQueue::QtWaylandQueue()
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    m_display = native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
    if (!m_display)
        return;
    m_queue = wl_display_create_queue(m_display);
    // The wrapper carries the queue assignment, so a registry made through it starts on our queue,
    // while the display itself keeps Qt's.
    m_wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(m_display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(m_wrapper), m_queue);
}

QtWaylandQueue::~QtWaylandQueue()
{
    // Qt's connection ends with the application; after that there is nothing to free.
    if (!m_display || !QGuiApplication::instance())
        return;
    // The wrapper goes first, as it is still assigned to the queue.
    wl_proxy_wrapper_destroy(m_wrapper);
    wl_event_queue_destroy(m_queue);
}

wl_registry* QtWaylandQueue::registry()
{
    return m_display ? wl_display_get_registry(m_wrapper) : nullptr;
}

bool QtWaylandQueue::roundtrip()
{
    return m_display && wl_display_roundtrip_queue(m_display, m_queue) >= 0;
}

void QtWaylandQueue::dispatchPending()
{
    if (m_display)
        wl_display_dispatch_queue_pending(m_display, m_queue);
}
