#include "ClipboardService.h"

#include <QHash>

#include <algorithm>
#include <iterator>

ClipboardService::ClipboardService(Pasteboard& pasteboard) : m_pasteboard(pasteboard) {}

void ClipboardService::copy(const QString& text)
{
    // A restore still pending must not overwrite what the user copied.
    m_savedItems.reset();
    m_restorePending = false;
    PasteboardItem item;
    item.set(Pasteboard::textType, text.toUtf8());
    m_pasteboard.clearContents();
    m_pasteboard.writeItems({item});
}

bool ClipboardService::copyTransient(const QString& text)
{
    // 1. Snapshot what the clipboard holds. A snapshot already held is kept only
    //    while an earlier insertion's restore is pending and its transient text is
    //    still on the clipboard: the user's content is then that older snapshot.
    //    Otherwise it is stale (an insertion that never pasted, or the user copied
    //    something since) and putting it back would lose their newer content.
    //    A snapshot that is not whole leaves the clipboard alone.
    m_lastUnread.clear();
    m_lastLeftOver = 0;
    if (!(m_savedItems && m_restorePending && holdsOwnTransientItem())) {
        Snapshot snapshot = snapshotCurrentPasteboard();
        m_lastUnread = snapshot.unread;
        m_lastLeftOver = snapshot.leftOver;
        if (!snapshot.contentIsWhole()) {
            m_lastUnread = snapshot.essentialUnread();
            m_savedItems.reset();
            m_restorePending = false;
            return false;
        }
        m_savedItems = std::move(snapshot.items);
    }
    m_restorePending = false;
    m_transientText = text;
    // 2. The clipboard's old content goes first.
    m_pasteboard.clearContents();
    // 3. One item: the text, marked transient for clipboard managers.
    PasteboardItem item;
    item.set(Pasteboard::textType, text.toUtf8());
    item.set(transientMarker, QByteArray());
    item.set(passwordManagerHint, QByteArrayLiteral("secret"));
    // 4. Where the clipboard cannot be written once the focus has gone back to the
    //    editor, what comes back after the paste is given now, to be served later.
    if (m_pasteboard.writesWithoutFocus())
        m_pasteboard.writeItems({item});
    else
        m_pasteboard.writeItemsHandingOver({item}, *m_savedItems);
    return true;
}

bool ClipboardService::holdsOwnTransientItem() const
{
    const QDeadlineTimer deadline(snapshotBudget);
    if (m_pasteboard.itemCount() != 1 || !m_pasteboard.types(0, deadline).contains(transientMarker))
        return false;
    return m_pasteboard.data(0, Pasteboard::textType, deadline) == m_transientText.toUtf8();
}

QStringList ClipboardService::Snapshot::essentialUnread() const
{
    // One plain text form read is the text: the others repeat it.
    const bool textRead = std::any_of(items.cbegin(), items.cend(), [](const PasteboardItem& item) {
        return std::any_of(item.entries.cbegin(), item.entries.cend(),
                           [](const auto& entry) { return ClipboardFormats::isPlainText(entry.first); });
    });
    QStringList essential;
    for (const QString& type : unread) {
        if (!ClipboardFormats::isEssential(type) && type != listOfFormats)
            continue;
        if (ClipboardFormats::isPlainText(type) && textRead)
            continue;
        essential.append(type);
    }
    // Nothing given at all of what was declared: nothing could be put back.
    const bool nothingRead = std::all_of(items.cbegin(), items.cend(), [](const PasteboardItem& item) { return item.entries.isEmpty(); });
    if (essential.isEmpty() && !unread.isEmpty() && nothingRead)
        essential = unread;
    return essential;
}

ClipboardService::Snapshot ClipboardService::snapshotCurrentPasteboard() const
{
    // A failed read whose time ran out is a format left unread; one that failed with
    // time to spare was refused by its owner.
    const QDeadlineTimer limit(snapshotLimit);
    QDeadlineTimer deadline(snapshotBudget);
    const auto renew = [&] {
        deadline = QDeadlineTimer(std::min<qint64>(snapshotBudget.count(), limit.remainingTime()));
    };
    Snapshot snapshot;
    for (int i = 0; i < m_pasteboard.itemCount(); ++i) {
        const QStringList types = m_pasteboard.types(i, deadline);
        if (types.isEmpty() && deadline.hasExpired()) {
            snapshot.unread.append(Snapshot::listOfFormats);
            break;
        }
        renew();
        // What the user copied is asked for first, so that a long list cannot push it
        // past the limit; of the rest, maxFormatsKept at most: no program offers a
        // hundred forms of one copy, and a hostile owner's hundred thousand would each
        // cost a round trip.
        QStringList ordered;
        std::copy_if(types.cbegin(), types.cend(), std::back_inserter(ordered), ClipboardFormats::isEssential);
        std::copy_if(types.cbegin(), types.cend(), std::back_inserter(ordered),
                     [](const QString& type) { return !ClipboardFormats::isEssential(type); });
        int others = 0;
        QHash<QString, QByteArray> given;
        for (const QString& type : std::as_const(ordered)) {
            if (ClipboardFormats::isProtocolWord(type))
                continue;
            const bool essential = ClipboardFormats::isEssential(type);
            if (!essential && ++others > maxFormatsKept) {
                ++snapshot.leftOver;
                continue;
            }
            // Past the limit nothing more is asked: the answer could not be waited for.
            if (limit.hasExpired()) {
                snapshot.unread.append(type);
                continue;
            }
            if (std::optional<QByteArray> bytes = m_pasteboard.data(i, type, deadline)) {
                given.insert(type, std::move(*bytes));
                renew();
            } else if (deadline.hasExpired()) {
                snapshot.unread.append(type);
            }
        }
        // Kept in the owner's order: a program pasting may take the first form it knows.
        PasteboardItem copy;
        for (const QString& type : types)
            if (const auto found = given.constFind(type); found != given.cend())
                copy.set(type, *found);
        snapshot.items.append(copy);
    }
    return snapshot;
}

void ClipboardService::restorePreviousIfNeeded()
{
    if (!m_savedItems)
        return;
    const QList<PasteboardItem> items = std::move(*m_savedItems);
    m_savedItems.reset();
    m_restorePending = false;
    if (!m_pasteboard.writesWithoutFocus()) {
        // The user's content was handed over with the verse; it is served from now on.
        // (Nothing to do when the user copied something else meanwhile.)
        m_pasteboard.handOver();
        return;
    }
    m_pasteboard.clearContents();
    m_pasteboard.writeItems(items);
}
