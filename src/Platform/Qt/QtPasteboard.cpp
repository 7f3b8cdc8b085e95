#include "QtPasteboard.h"

#include "SelectionReader.h"

#include <QClipboard>
#include <QMimeData>

QtPasteboard::QtPasteboard(QClipboard* clipboard, SelectionReader* foreign) : m_clipboard(clipboard), m_foreign(foreign) {}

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
