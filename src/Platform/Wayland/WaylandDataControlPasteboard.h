#pragma once

#include "Pasteboard.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>

struct wl_display;
struct wl_seat;
struct zwlr_data_control_manager_v1;
struct zwlr_data_control_device_v1;
struct zwlr_data_control_offer_v1;
struct zwlr_data_control_source_v1;
class QSocketNotifier;

// The clipboard through the data-control protocol (wlroots compositors, KWin), on a
// Wayland connection of its own: read and set whether or not a window of the program
// has the focus, so the user's clipboard can be given back after the paste, when the
// focus is the editor's again. Its events are read in Qt's event loop, so the data this
// program put on the clipboard is served to whoever pastes it.
class WaylandDataControlPasteboard : public QObject, public Pasteboard {
    Q_OBJECT

public:
    WaylandDataControlPasteboard();
    ~WaylandDataControlPasteboard() override;

    // Whether the compositor offers data-control and the connection stands.
    bool isAvailable() const { return m_device != nullptr; }
    QString description() const override { return tr("буфер обміну — data-control"); }

    int itemCount() const override;
    QStringList types(int item, QDeadlineTimer deadline) const override;
    std::optional<QByteArray> data(int item, const QString& type, QDeadlineTimer deadline) const override;
    void clearContents() override;
    void writeItems(const QList<PasteboardItem>& items) override;
    // Data-control does not say who reads: the first read of the text after the call is
    // the paste's (a clipboard manager reads as soon as the text is set, before it).
    bool watchForPaste(const AppWindow& reader, std::function<void()> read) override;
    void stopWatching() override { m_pasteRead = nullptr; }

    // For the protocol's listeners.
    void offered(zwlr_data_control_offer_v1* offer);
    void offerType(zwlr_data_control_offer_v1* offer, const QString& type);
    void selected(zwlr_data_control_offer_v1* offer);
    void primarySelected(zwlr_data_control_offer_v1* offer);
    void sendRequested(zwlr_data_control_source_v1* source, const QString& type, int fd);
    void cancelled(zwlr_data_control_source_v1* source);

private:
    // Reads what the compositor has sent so far.
    void sync() const;
    void dispatch();

    wl_display* m_display = nullptr;
    wl_seat* m_seat = nullptr;
    zwlr_data_control_manager_v1* m_manager = nullptr;
    zwlr_data_control_device_v1* m_device = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::map<zwlr_data_control_offer_v1*, QStringList> m_offers;  // announced, their formats
    zwlr_data_control_offer_v1* m_selection = nullptr;            // what another program holds
    zwlr_data_control_source_v1* m_source = nullptr;              // what this program holds
    PasteboardItem m_ownItem;
    std::function<void()> m_pasteRead;
};
