#pragma once

#include "Pasteboard.h"

#include <chrono>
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

    // The whole snapshot waits at most this long for the clipboard's owner; formats
    // that do not answer by then are left out.
    static constexpr std::chrono::milliseconds snapshotBudget{300};

    explicit ClipboardService(Pasteboard& pasteboard);
    static ClipboardService& shared();

    // The user's copy: replaces the clipboard and drops any pending restore.
    void copy(const QString& text);
    // Text for an insertion, marked transient, after a snapshot of the clipboard.
    void copyTransient(const QString& text);
    // An insertion's paste went out and the restore is on its way.
    void noteRestorePending() { m_restorePending = true; }
    // Puts the snapshot back, once.
    void restorePreviousIfNeeded();

    QList<PasteboardItem> snapshotCurrentPasteboard() const;
    bool hasSnapshot() const { return m_savedItems.has_value(); }

private:
    // The clipboard still holds the transient item we wrote last.
    bool holdsOwnTransientItem() const;

    Pasteboard& m_pasteboard;
    std::optional<QList<PasteboardItem>> m_savedItems;
    bool m_restorePending = false;
    QString m_transientText;
};
