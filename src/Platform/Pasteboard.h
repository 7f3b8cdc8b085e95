#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// One item on the clipboard: every format it offers, with its bytes, in order.
struct PasteboardItem {
    QList<std::pair<QString, QByteArray>> entries;

    void set(const QString& type, const QByteArray& data) { entries.append({type, data}); }
    bool operator==(const PasteboardItem&) const = default;
};

// The system clipboard. It holds a list of items (an X11 clipboard holds one).
class Pasteboard {
public:
    // The format that carries plain text (UTF-8 bytes).
    static inline const QString textType = QStringLiteral("text/plain");

    virtual ~Pasteboard() = default;

    virtual int itemCount() const = 0;
    // The formats the item declares, in order; none when its owner does not answer
    // before the deadline.
    virtual QStringList types(int item, QDeadlineTimer deadline) const = 0;
    // The bytes of one format; nothing when they cannot be read before the deadline.
    virtual std::optional<QByteArray> data(int item, const QString& type, QDeadlineTimer deadline) const = 0;
    // Empties the clipboard, then puts exactly these items on it.
    virtual void clearContents() = 0;
    virtual void writeItems(const QList<PasteboardItem>& items) = 0;

    // Whether the clipboard can be written while no window of this program has the
    // focus (X11, data-control). GNOME's Wayland refuses a clipboard to an unfocused
    // window, so there what an insertion puts back after the paste has to be given
    // while the panel still has the focus: see `writeItemsHandingOver`.
    virtual bool writesWithoutFocus() const { return true; }
    // Puts `items` on the clipboard now, and `successor` in their place at `handOver`:
    // the clipboard stays this program's, only what it serves changes, which needs no
    // focus. Where writing needs no focus, the successor is simply written then.
    virtual void writeItemsHandingOver(const QList<PasteboardItem>& items, const QList<PasteboardItem>& successor)
    {
        writeItems(items);
        m_successor = successor;
    }
    // Serves the successor from now on; false when there is none to serve, or the
    // clipboard is no longer what `writeItemsHandingOver` put there.
    virtual bool handOver()
    {
        if (!m_successor)
            return false;
        const QList<PasteboardItem> successor = std::move(*m_successor);
        m_successor.reset();
        clearContents();
        writeItems(successor);
        return true;
    }

private:
    std::optional<QList<PasteboardItem>> m_successor;
};
