/*
 * Looks for gtk_shell1 once, in the constructor, through a registry on the connection's own queue,
 * then marks the window's surface modal at each windowShown(). Without a usable shell, m_shell
 * stays null and windowShown() returns at once. m_surface keeps the last marked surface between
 * showings.
 */
#include "WaylandCentredPlacement.h"

#include "gtk-shell-client-protocol.h"

#include <QGuiApplication>
#include "LogCategories.h"
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <cstring>

namespace {

// Release, which lets a surface take new extras, came in version 4.
constexpr uint32_t neededShellVersion = 4;

// Filled by the registry listener; a version without a shell means that gtk_shell1 was announced
// but is too old.
struct ShellSearch {
    gtk_shell1* shell = nullptr;
    uint32_t version = 0;
};

}  // namespace

WaylandCentredPlacement::WaylandCentredPlacement(QWindow* window) : m_window(window)
{
    if (!m_connection)
        return;
    wl_registry* registry = m_connection.registry();
    static const wl_registry_listener listener{
        [](void* data, wl_registry* announcing, uint32_t name, const char* interface, uint32_t version) {
            auto* search = static_cast<ShellSearch*>(data);
            if (search->shell || std::strcmp(interface, gtk_shell1_interface.name) != 0)
                return;
            search->version = version;
            // Version 3 leaves the shell null and is kept for the log; version 5 is bound as 4.
            if (version >= neededShellVersion)
                search->shell = static_cast<gtk_shell1*>(
                    wl_registry_bind(announcing, name, &gtk_shell1_interface, neededShellVersion));
        },
        [](void*, wl_registry*, uint32_t) {},
    };
    ShellSearch search;
    wl_registry_add_listener(registry, &listener, &search);
    // Globals arrive as events, so the listener runs inside this call. It writes to `search` on
    // the stack, and the registry is destroyed before that goes out of scope.
    m_connection.roundtrip();
    wl_registry_destroy(registry);
    m_shell = search.shell;
    if (m_shell)
        qCDebug(placementLog).noquote() << tr("gtk_shell1: панель показується як діалог, і композитор ставить її посередині");
    else if (search.version)
        qCInfo(placementLog).noquote() << tr("gtk_shell1 версії %1 застарий, щоб питати щоразу: панель ставить композитор")
                                              .arg(search.version);
}

WaylandCentredPlacement::~WaylandCentredPlacement()
{
    // Qt's connection ends with the application; after that there is nothing to release.
    if (!QGuiApplication::instance())
        return;
    if (m_surface)
        gtk_surface1_release(m_surface);
    if (m_shell)
        gtk_shell1_destroy(m_shell);
}

void WaylandCentredPlacement::windowShown()
{
    // A window has no platform handle until it is created, so an earlier call does nothing.
    if (!m_shell || !m_window->handle())
        return;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* surface = static_cast<wl_surface*>(native->nativeResourceForWindow("surface", m_window));
    if (!surface)
        return;
    // The shell's answers to earlier surfaces (their states) are of no use: drop them.
    m_connection.dispatchPending();
    if (m_surface)
        gtk_surface1_release(m_surface);
    m_surface = gtk_shell1_get_gtk_surface(m_shell, surface);
    gtk_surface1_set_modal(m_surface);
    // Sends the requests now instead of leaving them in the buffer until Qt next flushes the
    // connection.
    wl_display_flush(m_connection.display());
}
