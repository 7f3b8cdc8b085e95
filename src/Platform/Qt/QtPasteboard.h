#pragma once

#include "Pasteboard.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <memory>

class ClipboardRequests;
class QClipboard;
class HandingOverMimeData;
class QMimeData;
class SelectionReader;

// The desktop's CLIPBOARD selection through QClipboard. X11 holds one item; its
// formats are read with their bytes, so a snapshot outlives the owner that served
// it (QClipboard drops its previous QMimeData when new data is set).
//
// Content another program owns is read through `foreign` when given: QClipboard
// waits up to five seconds for every answer of an owner that is stopped or busy,
// while the reader keeps to the caller's deadline.
//
// Who reads what this program put there is seen through `requests` where the session
// says who asks (X11); without it, where the clipboard is handed over (GNOME), the
// first read through the desktop after the watch began is the paste's.
class QtPasteboard : public Pasteboard {
    Q_DECLARE_TR_FUNCTIONS(QtPasteboard)

public:
    // `writesWithoutFocus`: whether the session takes a clipboard from a window that
    // has not the focus (X11 does; GNOME's Wayland does not).
    explicit QtPasteboard(QClipboard* clipboard, SelectionReader* foreign = nullptr, bool writesWithoutFocus = true,
                          ClipboardRequests* requests = nullptr);

    // The content format an X11 target carries, as Qt names it; empty for targets
    // that are not content or repeat the text in a legacy encoding.
    static QString contentFormatOfTarget(const QString& target);

    int itemCount() const override;
    QStringList types(int item, QDeadlineTimer deadline) const override;
    std::optional<QByteArray> data(int item, const QString& type, QDeadlineTimer deadline) const override;
    void clearContents() override;
    void writeItems(const QList<PasteboardItem>& items) override;
    bool writesWithoutFocus() const override { return m_writesWithoutFocus; }
    QString description() const override
    {
        return m_writesWithoutFocus
            ? tr("буфер обміну — через Qt")
            : tr("буфер обміну — через Qt: ваш попередній вміст віддається вставці разом із віршем і "
                             "повертається з пам’яті програми, бо композитор не приймає буфер від вікна без фокуса");
    }
    void writeItemsHandingOver(const QList<PasteboardItem>& items, const QList<PasteboardItem>& successor) override;
    bool handOver() override;
    // Where the clipboard is handed over, the desktop may keep its own copy of what this
    // program offered first — the verse — and serve that copy once the program is gone
    // (GNOME's Mutter takes it when the content is offered). A note at `path` says that
    // the program is serving the user's earlier content. A start that finds a note left
    // by a run that ended without a word (killed, crashed) says so in the log, as does a
    // quit while the content is still served: the verse may stand where the user's text was.
    void keepHandOverNote(const QString& path);
    bool watchForPaste(const AppWindow& reader, std::function<void()> read) override;
    void stopWatching() override;

private:
    // Another program owns the clipboard and the reader can ask it.
    bool readsForeign() const;
    // Takes the clipboard with `mime` (Qt owns it from then on), or empties it when null.
    void claim(QMimeData* mime);

    QClipboard* m_clipboard;
    SelectionReader* m_foreign;
    bool m_writesWithoutFocus;
    ClipboardRequests* m_requests;
    // What `writeItemsHandingOver` put on the clipboard, while Qt holds it.
    QPointer<HandingOverMimeData> m_handingOver;
    // The same, from the write until it is no longer the clipboard's (see keepHandOverNote).
    QPointer<HandingOverMimeData> m_serving;
    QString m_handOverNote;
    // What the note's watchers live on: they go with this pasteboard.
    std::unique_ptr<QObject> m_noteWatch;
    bool m_lossExplained = false;
    // The owner's target names from the last `types`, to pick the best one for text.
    mutable QStringList m_foreignTargets;
};
