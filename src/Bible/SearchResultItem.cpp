#include "SearchResultItem.h"

bool SearchResultItem::spansChapters() const
{
    return !verses.isEmpty() && verses.last().chapter != verses.first().chapter;
}

QString SearchResultItem::verseLabel() const
{
    if (verses.isEmpty())
        return {};
    const qint64 first = verses.first().verse;
    const qint64 last = verses.last().verse;
    if (spansChapters())
        return QString::number(first) + u'–' + QString::number(verses.last().chapter) + u':' + QString::number(last);
    if (first == last)
        return QString::number(first);
    return QString::number(first) + u'–' + QString::number(last);
}

QString SearchResultItem::displayReference() const
{
    // Whole chapters across a range: "Матвія 5–7".
    if (spansChapters() && isWholeChapter)
        return book.name + u' ' + QString::number(chapter) + u'–' + QString::number(verses.last().chapter);
    QString reference = book.name + u' ' + QString::number(chapter);
    const QString label = verseLabel();
    if (!label.isEmpty())
        reference += u':' + label;
    return reference;
}

QString SearchResultItem::id() const
{
    const qint64 first = verses.isEmpty() ? 0 : verses.first().verse;
    const qint64 last = verses.isEmpty() ? 0 : verses.last().verse;
    if (spansChapters())
        return QStringLiteral("%1.%2.%3-%4.%5").arg(book.code).arg(chapter).arg(first).arg(verses.last().chapter).arg(last);
    return QStringLiteral("%1.%2.%3-%4").arg(book.code).arg(chapter).arg(first).arg(last);
}

QString SearchResultItem::previewText() const
{
    return verses.isEmpty() ? QString() : verses.first().text;
}
