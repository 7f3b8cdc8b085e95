#pragma once

#include "ClipboardRequests.h"

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QString>

#include <xcb/xcb.h>

class X11Connection;

// Watches the clipboard requests Qt's connection receives (Qt answers them itself) for
// one from the program that owns a given window. X11 gives every client a block of
// resource ids, so a request's window tells its program: a toolkit asks from a hidden
// window of its own, never from the top-level window the paste went to, but both lie
// in the same client's block.
class X11ClipboardRequests final : public QAbstractNativeEventFilter, public ClipboardRequests {
public:
    explicit X11ClipboardRequests(X11Connection& x);
    ~X11ClipboardRequests() override;

    void watch(quint32 window, std::function<void()> read) override;
    void stop() override { m_read = nullptr; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QString nameOf(xcb_atom_t atom);

    X11Connection& m_x;
    xcb_atom_t m_clipboard = XCB_NONE;
    quint32 m_clientMask = 0;
    quint32 m_client = 0;
    std::function<void()> m_read;
    QHash<xcb_atom_t, QString> m_names;
};
