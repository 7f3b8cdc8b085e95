#include "WaylandDataControlPasteboard.h"

#include "WaylandGlobals.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <QSocketNotifier>

#include <utility>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {


WaylandDataControlPasteboard* self(void* data)
{
    return static_cast<WaylandDataControlPasteboard*>(data);
}

void onOfferType(void* data, zwlr_data_control_offer_v1* offer, const char* type)
{
    self(data)->offerType(offer, QString::fromUtf8(type));
}
const zwlr_data_control_offer_v1_listener offerListener{onOfferType};

void onDataOffer(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer)
{
    zwlr_data_control_offer_v1_add_listener(offer, &offerListener, data);
    self(data)->offered(offer);
}
void onSelection(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer)
{
    self(data)->selected(offer);
}
void onFinished(void*, zwlr_data_control_device_v1*) {}
void onPrimarySelection(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer)
{
    self(data)->primarySelected(offer);
}
const zwlr_data_control_device_v1_listener deviceListener{onDataOffer, onSelection, onFinished, onPrimarySelection};

void onSend(void* data, zwlr_data_control_source_v1* source, const char* type, int32_t fd)
{
    self(data)->sendRequested(source, QString::fromUtf8(type), fd);
}
void onCancelled(void* data, zwlr_data_control_source_v1* source)
{
    self(data)->cancelled(source);
}
const zwlr_data_control_source_v1_listener sourceListener{onSend, onCancelled};

}  // namespace

WaylandDataControlPasteboard::WaylandDataControlPasteboard()
{
    m_display = wl_display_connect(nullptr);
    if (!m_display)
        return;
    const WaylandGlobals<zwlr_data_control_manager_v1> globals(m_display, zwlr_data_control_manager_v1_interface, 2);
    m_seat = globals.seat;
    m_manager = globals.manager;
    if (!m_seat || !m_manager)
        return;
    m_device = zwlr_data_control_manager_v1_get_data_device(m_manager, m_seat);
    zwlr_data_control_device_v1_add_listener(m_device, &deviceListener, this);
    wl_display_roundtrip(m_display);  // the current selection
    // Later events (a paste asking for this program's data) in Qt's loop.
    m_notifier = std::make_unique<QSocketNotifier>(wl_display_get_fd(m_display), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { dispatch(); });
}

WaylandDataControlPasteboard::~WaylandDataControlPasteboard()
{
    m_notifier.reset();
    if (m_display)
        wl_display_disconnect(m_display);
}

void WaylandDataControlPasteboard::dispatch()
{
    if (wl_display_prepare_read(m_display) == 0) {
        wl_display_read_events(m_display);
    }
    wl_display_dispatch_pending(m_display);
    wl_display_flush(m_display);
}

void WaylandDataControlPasteboard::sync() const
{
    if (m_display)
        wl_display_roundtrip(m_display);
}

void WaylandDataControlPasteboard::offered(zwlr_data_control_offer_v1* offer)
{
    m_offers[offer] = {};
}

void WaylandDataControlPasteboard::offerType(zwlr_data_control_offer_v1* offer, const QString& type)
{
    m_offers[offer].append(type);
}

void WaylandDataControlPasteboard::selected(zwlr_data_control_offer_v1* offer)
{
    // The offer before is gone; so are announced offers that were never selected.
    for (auto it = m_offers.begin(); it != m_offers.end();) {
        if (it->first != offer) {
            zwlr_data_control_offer_v1_destroy(it->first);
            it = m_offers.erase(it);
        } else {
            ++it;
        }
    }
    m_selection = offer;
}

void WaylandDataControlPasteboard::primarySelected(zwlr_data_control_offer_v1* offer)
{
    // The primary selection is not this program's concern: its offer is let go here,
    // and forgotten with it. Left among the announced offers, it would be destroyed a
    // second time by the next clipboard selection (a crash on KWin, whose data-control
    // announces the primary selection whenever text is selected).
    if (!offer)
        return;
    m_offers.erase(offer);
    if (offer == m_selection)
        m_selection = nullptr;
    zwlr_data_control_offer_v1_destroy(offer);
}

void WaylandDataControlPasteboard::sendRequested(zwlr_data_control_source_v1* source, const QString& type, int fd)
{
    bool served = false;
    if (source == m_source) {
        for (const auto& [entryType, bytes] : m_ownItem.entries) {
            if (entryType != type)
                continue;
            // A small write to a pipe the reader drains; a reader that went away ends it.
            qsizetype written = 0;
            while (written < bytes.size()) {
                const ssize_t n = write(fd, bytes.constData() + written, size_t(bytes.size() - written));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                written += n;
            }
            served = written == bytes.size();
            break;
        }
    }
    close(fd);
    // Told once the bytes are out, from the event loop: what it does may replace the
    // source this request came for.
    if (served && m_pasteRead && ClipboardFormats::isEssential(type)) {
        QMetaObject::invokeMethod(this, std::exchange(m_pasteRead, nullptr), Qt::QueuedConnection);
    }
}

bool WaylandDataControlPasteboard::watchForPaste(const AppWindow&, std::function<void()> read)
{
    if (!m_device)
        return false;
    m_pasteRead = std::move(read);
    return true;
}

void WaylandDataControlPasteboard::cancelled(zwlr_data_control_source_v1* source)
{
    zwlr_data_control_source_v1_destroy(source);
    if (source == m_source) {
        m_source = nullptr;
        m_ownItem = {};
    }
}

int WaylandDataControlPasteboard::itemCount() const
{
    sync();
    // Our own source is announced back as an offer too; either way one item.
    return m_source || m_selection ? 1 : 0;
}

QStringList WaylandDataControlPasteboard::types(int item, QDeadlineTimer) const
{
    sync();
    if (item != 0)
        return {};
    if (m_source) {
        QStringList own;
        for (const auto& entry : m_ownItem.entries)
            own.append(entry.first);
        return own;
    }
    const auto it = m_selection ? m_offers.find(m_selection) : m_offers.end();
    return it == m_offers.end() ? QStringList() : it->second;
}

std::optional<QByteArray> WaylandDataControlPasteboard::data(int item, const QString& type, QDeadlineTimer deadline) const
{
    sync();
    if (item != 0)
        return std::nullopt;
    // Our own data from memory: asking the compositor would have it ask us back.
    if (m_source) {
        for (const auto& [entryType, bytes] : m_ownItem.entries)
            if (entryType == type)
                return bytes;
        return std::nullopt;
    }
    if (!m_selection)
        return std::nullopt;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return std::nullopt;
    zwlr_data_control_offer_v1_receive(m_selection, type.toUtf8().constData(), fds[1]);
    close(fds[1]);
    wl_display_flush(m_display);
    // The owner writes and closes; every wait is bounded by the deadline.
    QByteArray bytes;
    bool complete = false;
    while (!deadline.hasExpired()) {
        pollfd readable{fds[0], POLLIN, 0};
        const int ready = poll(&readable, 1, int(qMax<qint64>(1, deadline.remainingTime())));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char buffer[65536];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            complete = n == 0;
            break;
        }
        bytes.append(buffer, n);
    }
    close(fds[0]);
    if (!complete)
        return std::nullopt;
    return bytes;
}

void WaylandDataControlPasteboard::clearContents()
{
    if (!m_device)
        return;
    zwlr_data_control_device_v1_set_selection(m_device, nullptr);
    if (m_source) {
        zwlr_data_control_source_v1_destroy(m_source);
        m_source = nullptr;
    }
    m_ownItem = {};
    wl_display_flush(m_display);
}

void WaylandDataControlPasteboard::writeItems(const QList<PasteboardItem>& items)
{
    if (!m_device || items.isEmpty())
        return;
    // One item: what a Wayland clipboard holds. Plain text under the names editors ask
    // for too.
    m_ownItem = items.first().withTextAliases();
    m_source = zwlr_data_control_manager_v1_create_data_source(m_manager);
    zwlr_data_control_source_v1_add_listener(m_source, &sourceListener, this);
    for (const auto& entry : m_ownItem.entries)
        zwlr_data_control_source_v1_offer(m_source, entry.first.toUtf8().constData());
    zwlr_data_control_device_v1_set_selection(m_device, m_source);
    wl_display_roundtrip(m_display);
}
