/*
 * Keeps an xkb keymap in step with what the compositor sends and answers key lookups from it. The
 * first lookup or reread connects and waits: the registry leads to a seat, the seat's capabilities
 * to a keyboard, and the keyboard's keymap event to adopt(). Later calls only dispatch what has
 * already been queued, which may swap the keymap, and then read it. Without a keymap the lookups
 * give 0 or an empty list.
 */
#include "WaylandKeyboardLayout.h"

#include "QtWaylandQueue.h"

#include <QGuiApplication>
#include "LogCategories.h"
#include <QStringList>

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

// The keyboard's release came in version 3, the seat's own in version 5; an older seat
// is only forgotten on our side.
constexpr uint32_t neededSeatVersion = 3;
constexpr uint32_t seatReleaseVersion = 5;

}  // namespace

// The listeners reach the layout through their data pointer.
struct WaylandKeyboardLayoutListeners {
    static const wl_keyboard_listener keyboard;
    static const wl_seat_listener seat;
    static const wl_registry_listener registry;
};

const wl_keyboard_listener WaylandKeyboardLayoutListeners::keyboard{
    [](void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
        QByteArray text;
        // Stays empty for another format, a zero size or a failed mmap; adopt() takes empty text
        // as "no map came".
        if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
            // Private: since version 7 the compositor may share one read-only map.
            void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (map != MAP_FAILED) {
                const char* begin = static_cast<const char*>(map);
                // The text ends at its NUL, or at the end of the mapping if there is none. It is
                // copied because the mapping goes away right after.
                text = QByteArray(begin, static_cast<qsizetype>(strnlen(begin, size)));
                munmap(map, size);
            }
        }
        // The event hands the descriptor over to the client, so it is closed even when the format
        // was not one we read.
        close(fd);
        static_cast<WaylandKeyboardLayout*>(data)->adopt(text);
    },
    [](void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {},
    [](void*, wl_keyboard*, uint32_t, wl_surface*) {},
    [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t) {},
    [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {},
    [](void*, wl_keyboard*, int32_t, int32_t) {},
};

const wl_seat_listener WaylandKeyboardLayoutListeners::seat{
    [](void* data, wl_seat*, uint32_t capabilities) {
        static_cast<WaylandKeyboardLayout*>(data)->keyboardOffered(capabilities & WL_SEAT_CAPABILITY_KEYBOARD);
    },
    [](void*, wl_seat*, const char*) {},
};

const wl_registry_listener WaylandKeyboardLayoutListeners::registry{
    [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
        auto* self = static_cast<WaylandKeyboardLayout*>(data);
        // The first seat that is new enough is kept; later ones are passed over.
        if (self->m_seat || std::strcmp(interface, wl_seat_interface.name) != 0 || version < neededSeatVersion)
            return;
        // The keyboard inherits the seat's version, so the cap also bounds which events the
        // listeners can receive. A seat advertised at 9 is bound at 5 and later released; one at 4
        // stays at 4 and is destroyed on our side only.
        self->m_seatVersion = std::min(version, seatReleaseVersion);
        self->m_seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, self->m_seatVersion));
        wl_seat_add_listener(self->m_seat, &seat, self);
    },
    [](void*, wl_registry*, uint32_t) {},
};

WaylandKeyboardLayout::WaylandKeyboardLayout() : m_context(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}

WaylandKeyboardLayout::~WaylandKeyboardLayout()
{
    // Qt's connection ends with the application; after that there is nothing to release.
    if (QGuiApplication::instance()) {
        if (m_keyboard)
            wl_keyboard_release(m_keyboard);
        if (m_seat && m_seatVersion >= seatReleaseVersion)
            wl_seat_release(m_seat);
        else if (m_seat)
            wl_seat_destroy(m_seat);
    }
    // The keymap and the context belong to this process, not to the connection, so they are freed
    // even when the application object is gone.
    if (m_keymap)
        xkb_keymap_unref(m_keymap);
    if (m_context)
        xkb_context_unref(m_context);
}

void WaylandKeyboardLayout::connectOnce()
{
    if (m_connected)
        return;
    // Set before anything can fail, so the blocking attempt is made once whatever its outcome.
    m_connected = true;
    m_connection = std::make_unique<QtWaylandQueue>();
    if (!*m_connection || !m_context)
        return;
    wl_registry* registry = m_connection->registry();
    wl_registry_add_listener(registry, &WaylandKeyboardLayoutListeners::registry, this);
    // The seat, then its capabilities (and the keyboard asked), then the keymap: a
    // round trip each, this once.
    for (int trip = 0; trip < 3 && !m_keymap && !m_noKeyboard; ++trip)
        if (!m_connection->roundtrip())
            break;
    // Only the announcements of globals end here; the seat and the keyboard stay bound and go on
    // delivering events.
    wl_registry_destroy(registry);
    if (!m_keymap)
        adopt(QByteArray());  // said why nothing is known
}

void WaylandKeyboardLayout::keyboardOffered(bool offered)
{
    m_noKeyboard = !offered;
    // Capabilities can be announced more than once, so the keyboard is asked for only if there is
    // none yet. Its keymap event is not here on return: it comes with a later dispatch.
    if (offered && !m_keyboard) {
        m_keyboard = wl_seat_get_keyboard(m_seat);
        wl_keyboard_add_listener(m_keyboard, &WaylandKeyboardLayoutListeners::keyboard, this);
    }
}

void WaylandKeyboardLayout::adopt(const QByteArray& text)
{
    xkb_keymap* keymap = text.isEmpty()
        ? nullptr
        : xkb_keymap_new_from_buffer(m_context, text.constData(), static_cast<size_t>(text.size()),
                                     XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    // Said once, and again when what is known changes (a layout added).
    QString known;
    // A missing or unusable map is reported only while no earlier one is held; otherwise lookups
    // still work from the earlier one and nothing is logged.
    if (keymap) {
        QStringList names;
        for (xkb_layout_index_t layout = 0; layout < xkb_keymap_num_layouts(keymap); ++layout)
            names << QString::fromUtf8(xkb_keymap_layout_get_name(keymap, layout));
        // A layout without a name became an empty string above. It is left out of the log line, so
        // one named and one unnamed layout show as a single name.
        names.removeAll(QString());
        known = tr("розкладки клавіатури композитора: %1")
                    .arg(names.isEmpty() ? tr("без назв") : names.join(QStringLiteral(", ")));
    } else if (!m_keymap) {
        known = tr("%1 — клавіші за їхніми місцями на американській клавіатурі")
                    .arg(m_noKeyboard ? tr("у сеансі немає клавіатури") : tr("композитор не дав розкладки клавіатури"));
    }
    if (!known.isEmpty() && known != m_said) {
        qCInfo(keyboardLog).noquote() << known;
        m_said = known;
    }
    // A map that does not compile keeps the last one.
    if (!keymap)
        return;
    if (m_keymap)
        xkb_keymap_unref(m_keymap);
    m_keymap = keymap;
}

void WaylandKeyboardLayout::reread()
{
    current();
}

// Null as long as no keymap has come. Dispatching can run adopt(), which frees the keymap returned
// before, so each lookup asks again and does not store the pointer.
xkb_keymap* WaylandKeyboardLayout::current()
{
    if (!m_connected)
        connectOnce();
    else if (m_connection)
        m_connection->dispatchPending();
    return m_keymap;
}

quint32 WaylandKeyboardLayout::baseKeysym(quint32 keycode)
{
    xkb_keymap* keymap = current();
    if (!keymap)
        return 0;
    const xkb_keysym_t* symbols = nullptr;
    // Layout 0 and level 0 are the first layout's symbol without Shift, whichever layout is active
    // now. A key that yields no symbol or several at once gives 0.
    const int count = xkb_keymap_key_get_syms_by_level(keymap, keycode, 0, 0, &symbols);
    return count == 1 ? symbols[0] : 0;
}

// Searches every layout and level, so a Latin letter is found even when it sits only in the second
// layout. A key is listed once however many of its levels match, and the codes come in ascending
// order.
std::vector<quint32> WaylandKeyboardLayout::keycodes(quint32 keysym)
{
    std::vector<quint32> found;
    xkb_keymap* keymap = current();
    if (!keymap)
        return found;
    const xkb_keycode_t last = xkb_keymap_max_keycode(keymap);
    for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= last; ++key) {
        bool types = false;
        const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, key);
        for (xkb_layout_index_t layout = 0; layout < layouts && !types; ++layout) {
            const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap, key, layout);
            for (xkb_level_index_t level = 0; level < levels && !types; ++level) {
                const xkb_keysym_t* symbols = nullptr;
                const int count = xkb_keymap_key_get_syms_by_level(keymap, key, layout, level, &symbols);
                // With a count of 0 the range is empty, find returns its end, and the level does
                // not match.
                types = std::find(symbols, symbols + count, keysym) != symbols + count;
            }
        }
        if (types)
            found.push_back(key);
    }
    return found;
}
