#include "QtPasteboard.h"

#include "SelectionReader.h"

#include <QClipboard>
#include <QMimeData>

// Serves one item until handed over, then another, as one clipboard content: the
// desktop keeps asking the same owner, so the change needs no new write (and no focus).
// Before the hand-over it declares the formats of both, because a Wayland offer's
// formats are fixed when it is made.
class HandingOverMimeData : public QMimeData {
public:
    HandingOverMimeData(PasteboardItem now, PasteboardItem later) : m_now(std::move(now)), m_later(std::move(later)) {}

    void handOver() { m_handedOver = true; }

    QStringList formats() const override
    {
        QStringList formats;
        if (!m_handedOver)
            for (const auto& entry : m_now.entries)
                formats.append(entry.first);
        for (const auto& entry : m_later.entries)
            if (!formats.contains(entry.first))
                formats.append(entry.first);
        return formats;
    }
    bool hasFormat(const QString& type) const override { return formats().contains(type); }

protected:
    QVariant retrieveData(const QString& type, QMetaType) const override
    {
        // Before the hand-over the first item answers for its formats, the second for
        // the rest; after it, the second alone (a format it lacks gives nothing).
        if (!m_handedOver)
            if (const std::optional<QByteArray> bytes = bytesOf(m_now, type))
                return *bytes;
        if (const std::optional<QByteArray> bytes = bytesOf(m_later, type))
            return *bytes;
        return m_handedOver ? QVariant(QByteArray()) : QVariant();
    }

private:
    static std::optional<QByteArray> bytesOf(const PasteboardItem& item, const QString& type)
    {
        for (const auto& [entryType, bytes] : item.entries)
            if (entryType == type)
                return bytes;
        return std::nullopt;
    }

    PasteboardItem m_now;
    PasteboardItem m_later;
    bool m_handedOver = false;
};

QtPasteboard::QtPasteboard(QClipboard* clipboard, SelectionReader* foreign, bool writesWithoutFocus)
    : m_clipboard(clipboard), m_foreign(foreign), m_writesWithoutFocus(writesWithoutFocus)
{
}

bool QtPasteboard::isContentFormat(const QString& type)
{
    static const QStringList notContent = {
        QStringLiteral("TARGETS"),
        QStringLiteral("MULTIPLE"),
        QStringLiteral("TIMESTAMP"),
        QStringLiteral("SAVE_TARGETS"),
        QStringLiteral("DELETE"),
        QStringLiteral("INSERT_PROPERTY"),
        QStringLiteral("INSERT_SELECTION"),
        // GTK's rich text buffer format is a pointer into the owner's memory.
        QStringLiteral("GTK_TEXT_BUFFER_CONTENTS"),
        // Qt's own image form, made from the owner's real image formats on request.
        QStringLiteral("application/x-qt-image"),
    };
    return !type.isEmpty() && !notContent.contains(type);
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
    if (!isContentFormat(target) || repeatsOrHandles.contains(target))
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
        for (const QString& target : m_foreignTargets) {
            const QString format = contentFormatOfTarget(target);
            if (!format.isEmpty() && !types.contains(format))
                types.append(format);
        }
        return types;
    }
    const QMimeData* mime = m_clipboard->mimeData(QClipboard::Clipboard);
    if (!mime)
        return types;
    for (const QString& type : mime->formats())
        if (isContentFormat(type))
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
    return mime->data(type);
}

void QtPasteboard::clearContents()
{
    m_clipboard->clear(QClipboard::Clipboard);
}

void QtPasteboard::writeItems(const QList<PasteboardItem>& items)
{
    // The X11 clipboard holds one item; an empty list leaves it empty.
    if (items.isEmpty())
        return;
    auto* mime = new QMimeData;
    for (const auto& [type, bytes] : items.first().entries)
        mime->setData(type, bytes);
    m_clipboard->setMimeData(mime, QClipboard::Clipboard);
}

void QtPasteboard::writeItemsHandingOver(const QList<PasteboardItem>& items, const QList<PasteboardItem>& successor)
{
    if (items.isEmpty())
        return;
    auto* mime = new HandingOverMimeData(items.first(), successor.value(0));
    m_handingOver = mime;
    m_clipboard->setMimeData(mime, QClipboard::Clipboard);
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
