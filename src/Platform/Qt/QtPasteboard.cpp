#include "QtPasteboard.h"

#include "ClipboardRequests.h"
#include "QtLogSink.h"
#include "SelectionReader.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QMimeData>
#include <QSet>
#include <QtGui/private/qtx11extras_p.h>

#include <utility>

namespace {

// The item's text in its best plain-text form (ClipboardFormats::plainTextRank).
std::optional<QByteArray> textOf(const PasteboardItem& item)
{
    std::optional<QByteArray> best;
    int bestRank = -1;
    for (const auto& [type, bytes] : item.entries) {
        const int rank = ClipboardFormats::plainTextRank(type);
        if (rank >= 0 && (bestRank < 0 || rank < bestRank)) {
            best = bytes;
            bestRank = rank;
        }
    }
    return best;
}

}  // namespace

// Serves one item until handed over, then another in its formats, as one clipboard
// content: the desktop keeps asking the same owner, so the change needs no new write
// (and no focus). Its formats are the first item's alone, fixed when the content is
// offered: declaring the second item's too would let an editor that prefers, say,
// HTML paste the user's old content instead of the verse.
class HandingOverMimeData : public QMimeData {
public:
    // Text under every name editors ask for it by, so no spelling of it goes unanswered.
    HandingOverMimeData(const PasteboardItem& now, PasteboardItem later)
        : m_now(now.withTextAliases()), m_later(std::move(later))
    {
    }

    void handOver() { m_handedOver = true; }
    // `read` is called once the verse is read through the desktop; reads of this
    // program's own (`readLocally`) do not count.
    void watchReads(std::function<void()> read) { m_read = std::move(read); }
    QByteArray readLocally(const QString& type) const
    {
        m_readingLocally = true;
        const QByteArray bytes = data(type);
        m_readingLocally = false;
        return bytes;
    }

    // The second item's formats that cannot be served in the first one's: everything
    // but its text.
    QStringList formatsLost() const
    {
        QStringList lost;
        for (const auto& entry : m_later.entries)
            if (!ClipboardFormats::isPlainText(entry.first) || !m_now.bytes(Pasteboard::textType))
                lost.append(entry.first);
        return lost;
    }

    QStringList formats() const override
    {
        QStringList formats;
        for (const auto& entry : m_now.entries)
            if (!m_handedOver || (ClipboardFormats::isPlainText(entry.first) && textOf(m_later)))
                formats.append(entry.first);
        return formats;
    }
    bool hasFormat(const QString& type) const override { return formats().contains(type); }

protected:
    QVariant retrieveData(const QString& type, QMetaType) const override
    {
        if (!m_handedOver) {
            if (m_read && !m_readingLocally && ClipboardFormats::isEssential(type)) {
                // Told from the event loop, once Qt has sent the bytes.
                QMetaObject::invokeMethod(QCoreApplication::instance(), std::exchange(m_read, nullptr), Qt::QueuedConnection);
            }
            return m_now.bytes(type).value_or(QByteArray());
        }
        // After the hand-over: the user's text, whatever name it is asked by.
        if (ClipboardFormats::isPlainText(type))
            return textOf(m_later).value_or(QByteArray());
        return QByteArray();
    }

private:
    PasteboardItem m_now;
    PasteboardItem m_later;
    bool m_handedOver = false;
    mutable std::function<void()> m_read;
    mutable bool m_readingLocally = false;
};

QtPasteboard::QtPasteboard(QClipboard* clipboard, SelectionReader* foreign, bool writesWithoutFocus,
                           ClipboardRequests* requests)
    : m_clipboard(clipboard), m_foreign(foreign), m_writesWithoutFocus(writesWithoutFocus), m_requests(requests)
{
}

QString QtPasteboard::contentFormatOfTarget(const QString& target)
{
    // The same text again in older encodings, and server-side handles (a pixmap id
    // means nothing once its owner is gone); Qt offers the encodings itself for
    // text/plain.
    static const QStringList repeatsOrHandles = {
        QStringLiteral("STRING"), QStringLiteral("TEXT"),   QStringLiteral("COMPOUND_TEXT"),
        QStringLiteral("PIXMAP"), QStringLiteral("BITMAP"), QStringLiteral("DRAWABLE"),
        QStringLiteral("COLORMAP"), QStringLiteral("WINDOW"),
    };
    if (ClipboardFormats::isProtocolWord(target) || repeatsOrHandles.contains(target))
        return {};
    if (target == QStringLiteral("UTF8_STRING"))
        return Pasteboard::textType;
    return target;
}

bool QtPasteboard::readsForeign() const
{
    return m_foreign && !m_clipboard->ownsClipboard();
}

int QtPasteboard::itemCount() const
{
    if (readsForeign())
        return m_foreign->hasOwner() ? 1 : 0;
    const QMimeData* mime = m_clipboard->mimeData(QClipboard::Clipboard);
    return mime && !mime->formats().isEmpty() ? 1 : 0;
}

QStringList QtPasteboard::types(int item, QDeadlineTimer deadline) const
{
    QStringList types;
    if (item != 0)
        return types;
    if (readsForeign()) {
        m_foreignTargets = m_foreign->targets(deadline).value_or(QStringList());
        QSet<QString> listed;  // a hostile owner may declare a hundred thousand
        for (const QString& target : m_foreignTargets) {
            const QString format = contentFormatOfTarget(target);
            if (!format.isEmpty() && !listed.contains(format)) {
                listed.insert(format);
                types.append(format);
            }
        }
        return types;
    }
    const QMimeData* mime = m_clipboard->mimeData(QClipboard::Clipboard);
    if (!mime)
        return types;
    for (const QString& type : mime->formats())
        if (!ClipboardFormats::isProtocolWord(type))
            types.append(type);
    return types;
}

std::optional<QByteArray> QtPasteboard::data(int item, const QString& type, QDeadlineTimer deadline) const
{
    if (item != 0)
        return std::nullopt;
    if (readsForeign()) {
        // Text is asked for in UTF-8 whenever the owner offers it so.
        QString target = type;
        if (type == Pasteboard::textType) {
            for (const char* best : {"UTF8_STRING", "text/plain;charset=utf-8"}) {
                if (m_foreignTargets.contains(QLatin1String(best))) {
                    target = QLatin1String(best);
                    break;
                }
            }
        }
        return m_foreign->convert(target, deadline);
    }
    const QMimeData* mime = m_clipboard->mimeData(QClipboard::Clipboard);
    if (!mime || !mime->hasFormat(type))
        return std::nullopt;
    if (mime == m_handingOver)
        return m_handingOver->readLocally(type);
    return mime->data(type);
}

void QtPasteboard::claim(QMimeData* mime)
{
    // Qt stamps its claim on the X11 clipboard with the time of the last event it
    // happened to read, which may be older than another program's last claim (the
    // user's copy just before, on a busy machine); the server ignores such a claim,
    // Qt goes on believing it holds the clipboard, and the editor pastes the old
    // content. The server's present time first (one round trip), then the claim.
    if (QX11Info::isPlatformX11())
        QX11Info::setAppTime(QX11Info::getTimestamp());
    if (mime)
        m_clipboard->setMimeData(mime, QClipboard::Clipboard);
    else
        m_clipboard->clear(QClipboard::Clipboard);
}

void QtPasteboard::clearContents()
{
    claim(nullptr);
}

void QtPasteboard::writeItems(const QList<PasteboardItem>& items)
{
    // The X11 clipboard holds one item; an empty list leaves it empty.
    if (items.isEmpty())
        return;
    auto* mime = new QMimeData;
    for (const auto& [type, bytes] : items.first().entries)
        mime->setData(type, bytes);
    claim(mime);
    // A copy of the user's own: the desktop keeps that one now, not the verse.
    m_serving = nullptr;
    if (!m_handOverNote.isEmpty())
        QFile::remove(m_handOverNote);
}

void QtPasteboard::writeItemsHandingOver(const QList<PasteboardItem>& items, const QList<PasteboardItem>& successor)
{
    if (items.isEmpty())
        return;
    auto* mime = new HandingOverMimeData(items.first(), successor.value(0));
    m_handingOver = mime;
    // What cannot come back is said, once a run: the desktop would take it back only
    // from a window with the focus, and the focus is the editor's by then.
    if (const QStringList lost = mime->formatsLost(); !lost.isEmpty() && !m_lossExplained) {
        m_lossExplained = true;
        QtLogSink::shared().log(QStringLiteral("insertion"), LogSink::Level::Error,
                                tr("Цей робочий стіл не приймає буфер обміну від вікна без фокуса: після вставки "
                                               "повертається лише текст, який був у буфері; інше (%1) не повернеться")
                                    .arg(lost.join(QStringLiteral(", "))));
    }
    claim(mime);
    m_serving = mime;
    if (!m_handOverNote.isEmpty()) {
        QFile note(m_handOverNote);
        if (note.open(QIODevice::WriteOnly | QIODevice::Truncate))
            note.write(QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8());
    }
}

void QtPasteboard::keepHandOverNote(const QString& path)
{
    const auto say = [](const QString& what) {
        QtLogSink::shared().log(QStringLiteral("insertion"), LogSink::Level::Error, what);
    };
    m_handOverNote = path;
    m_noteWatch = std::make_unique<QObject>();
    // 1. A note found at the start: the run before ended while it served the user's text.
    if (QFile earlier(path); earlier.open(QIODevice::ReadOnly)) {
        const QDateTime since = QDateTime::fromString(QString::fromUtf8(earlier.read(64)), Qt::ISODate);
        say(tr("Попередній запуск Lampstride завершився, коли після вставки (%1) ще віддавав ваш попередній "
                           "буфер обміну: робочий стіл міг лишити в буфері вірш замість вашого вмісту")
                .arg(since.isValid() ? since.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : tr("час невідомий")));
        earlier.close();
        QFile::remove(path);
    }
    // 2. The note goes once the clipboard is another program's (Wayland tells of every
    //    new owner) or holds a copy of the user's own (writeItems).
    //    (Qt may have dropped the content it served by then: a gone one counts as changed.)
    QObject::connect(m_clipboard, &QClipboard::dataChanged, m_noteWatch.get(), [this] {
        if (!m_serving || m_clipboard->mimeData(QClipboard::Clipboard) != m_serving) {
            m_serving = nullptr;
            QFile::remove(m_handOverNote);
        }
    });
    // 3. A quit while the user's text is still served from here.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, m_noteWatch.get(), [this, say] {
        if (m_serving && m_clipboard->mimeData(QClipboard::Clipboard) == m_serving)
            say(tr("Lampstride закривається, коли ще віддає ваш попередній буфер обміну після вставки: "
                               "робочий стіл може лишити в буфері останній вставлений вірш"));
        QFile::remove(m_handOverNote);
    });
}

bool QtPasteboard::handOver()
{
    // The user copied something else meanwhile: that stays.
    if (!m_handingOver || m_clipboard->mimeData(QClipboard::Clipboard) != m_handingOver)
        return false;
    m_handingOver->handOver();
    m_handingOver = nullptr;
    return true;
}

bool QtPasteboard::watchForPaste(const AppWindow& reader, std::function<void()> read)
{
    if (m_requests) {
        m_requests->watch(reader.id, std::move(read));
        return true;
    }
    if (m_handingOver && m_clipboard->mimeData(QClipboard::Clipboard) == m_handingOver) {
        m_handingOver->watchReads(std::move(read));
        return true;
    }
    return false;
}

void QtPasteboard::stopWatching()
{
    if (m_requests)
        m_requests->stop();
    if (m_handingOver)
        m_handingOver->watchReads(nullptr);
}
