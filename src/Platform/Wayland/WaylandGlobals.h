/*
 * Finds and binds a seat and one protocol's manager on a connection the caller already has, all
 * inside the constructor. The registry announces its globals during a single blocking round trip,
 * the listener keeps the first match of each kind, and the registry is then dropped. Either
 * pointer stays null when nothing matching was announced, so both are tested before use.
 */
#pragma once

#include <wayland-client.h>

#include <cstring>

// The globals a client of its own needs from the compositor: the first seat, and one
// protocol's manager (at most `maxVersion`), bound in one round trip.
template <class Manager>
struct WaylandGlobals {
    wl_seat* seat = nullptr;
    Manager* manager = nullptr;

    WaylandGlobals(wl_display* display, const wl_interface& managerInterface, uint32_t maxVersion)
        : m_interface(managerInterface), m_maxVersion(maxVersion)
    {
        static const wl_registry_listener listener{
            [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
                auto* self = static_cast<WaylandGlobals*>(data);
                if (!self->seat && std::strcmp(interface, wl_seat_interface.name) == 0)
                    self->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
                else if (!self->manager && std::strcmp(interface, self->m_interface.name) == 0)
                    self->manager = static_cast<Manager*>(
                        wl_registry_bind(registry, name, &self->m_interface, version < self->m_maxVersion ? version : self->m_maxVersion));
            },
            [](void*, wl_registry*, uint32_t) {},
        };
        wl_registry* registry = wl_display_get_registry(display);
        wl_registry_add_listener(registry, &listener, this);
        wl_display_roundtrip(display);
        wl_registry_destroy(registry);
    }

private:
    const wl_interface& m_interface;
    // The ceiling for the manager's version: with 1 here and 2 advertised, 1 is bound. Binding
    // above what is advertised would be a protocol error, hence the smaller of the two.
    uint32_t m_maxVersion;
};
