#pragma once

#include "ClipboardFormats.h"
#include "WindowSystem.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

// One item on the clipboard: every format it offers, with its bytes, in order.
struct PasteboardItem {
    QList<std::pair<QString, QByteArray>> entries;

    void set(const QString& type, const QByteArray& data) { entries.append({type, data}); }
    bool operator==(const PasteboardItem&) const = default;

    // The bytes of one format, if the item has it.
    std::optional<QByteArray> bytes(const QString& type) const
    {
        for (const auto& [entryType, data] : entries)
            if (entryType == type)
                return data;
        return std::nullopt;
    }
    // The item with its plain text (text/plain) also under every alias it lacks.
    PasteboardItem withTextAliases() const
    {
        PasteboardItem item = *this;
        if (const std::optional<QByteArray> text = bytes(QStringLiteral("text/plain")))
            for (const QString& alias : ClipboardFormats::plainTextAliases())
                if (!item.bytes(alias))
                    item.set(alias, *text);
        return item;
    }
};

// The system clipboard. It holds a list of items (an X11 clipboard holds one).
class Pasteboard {
    Q_DECLARE_TR_FUNCTIONS(Pasteboard)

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
    // focus. Asked only of a back end that does not write without the focus.
    virtual void writeItemsHandingOver(const QList<PasteboardItem>& items, const QList<PasteboardItem>&)
    {
        writeItems(items);
    }
    // Serves the successor from now on; false when there is none to serve, or the
    // clipboard is no longer what `writeItemsHandingOver` put there.
    virtual bool handOver() { return false; }
    // Calls `read` once, the first time the program at `reader` (the window a paste
    // went to) reads the text or image this program holds on the clipboard now, not
    // counting a clipboard manager's read where the session says who reads (X11: the
    // reader's client); where it does not (Wayland), the first such read from now on.
    // Reads before this call do not count. False where reads cannot be seen: the
    // caller then waits a fixed time instead. A later call replaces the watch.
    virtual bool watchForPaste(const AppWindow& reader, std::function<void()> read) { return false; }
    // Forgets the watch, if any.
    virtual void stopWatching() {}
    // How the clipboard is reached, for the start-up log line.
    virtual QString description() const { return tr("буфер обміну — через Qt"); }
};
