#pragma once

#include "Pasteboard.h"

#include <QCoreApplication>

#include <chrono>
#include <functional>
#include <optional>

// Every write the program makes to the clipboard: the user's own copy, and the
// transient text of an insertion, which keeps a snapshot of what the clipboard
// held so that it can be put back a moment later.
class ClipboardService {
public:
    // Clipboard-history tools skip content that carries this format.
    static inline const QString transientMarker = QStringLiteral("org.nspasteboard.TransientType");
    // Linux clipboard managers skip content whose hint is "secret".
    static inline const QString passwordManagerHint = QStringLiteral("x-kde-passwordManagerHint");

    // The snapshot waits at most this long for an owner that does not answer, so that a
    // hung owner never freezes the program; a format that arrives gives the next one as
    // long again (and a large one keeps its time while its chunks keep coming), up to
    // snapshotLimit in all.
    static constexpr std::chrono::milliseconds snapshotBudget{300};
    static constexpr std::chrono::milliseconds snapshotLimit{5000};
    // Forms kept besides the plain text and images (see snapshotCurrentPasteboard).
    static constexpr int maxFormatsKept = 100;

    // What the clipboard held: every format its owner gave, and the ones it declared but
    // did not give in time (an owner that hangs, or sends past the limit). A format the
    // owner refused is no loss: it could not have been read by anyone. Nor are the
    // protocol's own words, which are never asked for.
    struct Snapshot {
        // Stands among the unread formats when the owner did not say what it holds.
        static inline const QString listOfFormats = QCoreApplication::translate("ClipboardService", "(список форматів)");
        QList<PasteboardItem> items;
        QStringList unread;
        // Formats past maxFormatsKept, not asked for.
        int leftOver = 0;
        // Whether what the user copied was read: the list of formats, and the plain
        // text and images, of which at least one plain text form where text is offered.
        // A richer or private form the owner did not give is left out, as a refusal is:
        // GTK, browsers and office programs offer forms they never give to others.
        bool contentIsWhole() const { return essentialUnread().isEmpty(); }
        // The unread formats without which the clipboard could not be given back.
        QStringList essentialUnread() const;
    };

    explicit ClipboardService(Pasteboard& pasteboard);

    // The user's copy: replaces the clipboard and drops any pending restore.
    void copy(const QString& text);
    // Text for an insertion, marked transient, after a snapshot of the clipboard.
    // False when the snapshot's content is not whole: the clipboard is then left as it
    // is, since what could not be read could not be put back (lastUnread() names it).
    // True also when only richer or private forms were left out (lastUnread() names
    // them too).
    [[nodiscard]] bool copyTransient(const QString& text);
    const QStringList& lastUnread() const { return m_lastUnread; }
    int lastLeftOver() const { return m_lastLeftOver; }
    // Calls `read` once the window a paste went to has read the transient text; false
    // where the clipboard cannot tell (see Pasteboard::watchForPaste).
    bool watchForPaste(const AppWindow& reader, std::function<void()> read)
    {
        return m_pasteboard.watchForPaste(reader, std::move(read));
    }
    void stopWatchingForPaste() { m_pasteboard.stopWatching(); }
    // An insertion's paste went out and the restore is on its way.
    void noteRestorePending() { m_restorePending = true; }
    // Puts the snapshot back, once.
    void restorePreviousIfNeeded();

    Snapshot snapshotCurrentPasteboard() const;
    bool hasSnapshot() const { return m_savedItems.has_value(); }

private:
    // The clipboard still holds the transient item we wrote last.
    bool holdsOwnTransientItem() const;

    Pasteboard& m_pasteboard;
    std::optional<QList<PasteboardItem>> m_savedItems;
    bool m_restorePending = false;
    QString m_transientText;
    QStringList m_lastUnread;
    int m_lastLeftOver = 0;
};
