#include "WaylandKeyboardLayout.h"

#include "QtWaylandQueue.h"

#include <QLoggingCategory>
#include <QStringList>

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

Q_LOGGING_CATEGORY(layoutLog, "com.lampstride.Lampstride.keyboard", QtInfoMsg)

// The keyboard's release (which ends it on the compositor's side too) came in version
// 3, the seat's own in version 5; an older seat is only forgotten on our side. Lesson:
// a request the bound version lacks is a protocol error, which ends Qt's connection
// and with it the program.
constexpr uint32_t neededSeatVersion = 3;
constexpr uint32_t seatReleaseVersion = 5;

// What one reading gathers: the seat, its keyboard, the keymap's text.
struct Reading {
    wl_seat* seat = nullptr;
    uint32_t seatVersion = 0;
    wl_keyboard* keyboard = nullptr;
    QByteArray keymap;
    bool noKeyboard = false;
};

const wl_keyboard_listener keyboardListener{
    [](void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
        auto* reading = static_cast<Reading*>(data);
        if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
            // Private: since version 7 the compositor may share one read-only map.
            void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (map != MAP_FAILED) {
                const char* text = static_cast<const char*>(map);
                reading->keymap = QByteArray(text, static_cast<qsizetype>(strnlen(text, size)));
                munmap(map, size);
            }
        }
        close(fd);
    },
    [](void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {},
    [](void*, wl_keyboard*, uint32_t, wl_surface*) {},
    [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t) {},
    [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {},
    [](void*, wl_keyboard*, int32_t, int32_t) {},
};

const wl_seat_listener seatListener{
    [](void* data, wl_seat* seat, uint32_t capabilities) {
        auto* reading = static_cast<Reading*>(data);
        if (reading->keyboard)
            return;
        if (!(capabilities & WL_SEAT_CAPABILITY_KEYBOARD)) {
            reading->noKeyboard = true;
            return;
        }
        reading->keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(reading->keyboard, &keyboardListener, reading);
    },
    [](void*, wl_seat*, const char*) {},
};

const wl_registry_listener registryListener{
    [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
        auto* reading = static_cast<Reading*>(data);
        if (reading->seat || std::strcmp(interface, wl_seat_interface.name) != 0 || version < neededSeatVersion)
            return;
        reading->seatVersion = std::min(version, seatReleaseVersion);
        reading->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, reading->seatVersion));
        wl_seat_add_listener(reading->seat, &seatListener, reading);
    },
    [](void*, wl_registry*, uint32_t) {},
};

}  // namespace

WaylandKeyboardLayout::WaylandKeyboardLayout() : m_context(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}

WaylandKeyboardLayout::~WaylandKeyboardLayout()
{
    if (m_keymap)
        xkb_keymap_unref(m_keymap);
    if (m_context)
        xkb_context_unref(m_context);
}

bool WaylandKeyboardLayout::readOnce()
{
    // Keys are looked up at each keystroke: a compositor that gave no map is not asked
    // again until the panel shows anew.
    if (!m_read)
        refresh();
    return m_keymap != nullptr;
}

bool WaylandKeyboardLayout::refresh()
{
    m_read = true;
    QtWaylandQueue connection;
    if (!connection || !m_context)
        return false;
    wl_registry* registry = connection.registry();
    Reading reading;
    wl_registry_add_listener(registry, &registryListener, &reading);
    // The seat, then its capabilities (and the keyboard asked), then the keymap: a
    // round trip each.
    for (int trip = 0; trip < 3 && reading.keymap.isEmpty() && !reading.noKeyboard; ++trip)
        if (!connection.roundtrip())
            break;
    if (reading.keyboard)
        wl_keyboard_release(reading.keyboard);
    if (reading.seat && reading.seatVersion >= seatReleaseVersion)
        wl_seat_release(reading.seat);
    else if (reading.seat)
        wl_seat_destroy(reading.seat);
    wl_registry_destroy(registry);
    wl_display_flush(connection.display());

    xkb_keymap* keymap = reading.keymap.isEmpty()
        ? nullptr
        : xkb_keymap_new_from_buffer(m_context, reading.keymap.constData(), static_cast<size_t>(reading.keymap.size()),
                                     XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    // Said once, and again when what is known changes (a layout added, the map lost).
    QString known;
    if (keymap) {
        QStringList names;
        for (xkb_layout_index_t layout = 0; layout < xkb_keymap_num_layouts(keymap); ++layout)
            names << QString::fromUtf8(xkb_keymap_layout_get_name(keymap, layout));
        names.removeAll(QString());
        known = QStringLiteral("розкладки клавіатури композитора: %1")
                    .arg(names.isEmpty() ? QStringLiteral("без назв") : names.join(QStringLiteral(", ")));
    } else if (!m_keymap) {
        known = (reading.noKeyboard ? QStringLiteral("у сеансі немає клавіатури")
                                    : QStringLiteral("композитор не дав розкладки клавіатури"))
            + QStringLiteral(" — клавіші за їхніми місцями на американській клавіатурі");
    }
    if (!known.isEmpty() && known != m_said) {
        qCInfo(layoutLog).noquote() << known;
        m_said = known;
    }
    if (!keymap)
        return false;
    if (m_keymap)
        xkb_keymap_unref(m_keymap);
    m_keymap = keymap;
    return true;
}

quint32 WaylandKeyboardLayout::baseKeysym(quint32 keycode)
{
    if (!readOnce())
        return 0;
    const xkb_keysym_t* symbols = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(m_keymap, keycode, 0, 0, &symbols);
    return count == 1 ? symbols[0] : 0;
}

std::vector<quint32> WaylandKeyboardLayout::keycodes(quint32 keysym)
{
    std::vector<quint32> found;
    if (!readOnce())
        return found;
    const xkb_keycode_t last = xkb_keymap_max_keycode(m_keymap);
    for (xkb_keycode_t key = xkb_keymap_min_keycode(m_keymap); key <= last; ++key) {
        bool types = false;
        const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(m_keymap, key);
        for (xkb_layout_index_t layout = 0; layout < layouts && !types; ++layout) {
            const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(m_keymap, key, layout);
            for (xkb_level_index_t level = 0; level < levels && !types; ++level) {
                const xkb_keysym_t* symbols = nullptr;
                const int count = xkb_keymap_key_get_syms_by_level(m_keymap, key, layout, level, &symbols);
                types = std::find(symbols, symbols + count, keysym) != symbols + count;
            }
        }
        if (types)
            found.push_back(key);
    }
    return found;
}
