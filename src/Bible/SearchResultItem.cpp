/*
 * Derives an item's labels, reference and identifier from its chapter and its ordered verses, and
 * picks the initial selection of an outcome. The first and last verse alone decide the texts, so
 * the verses must be in reading order. spansChapters() chooses between the short and the
 * cross-chapter forms.
 */
#include "SearchResultItem.h"

#include "ReferenceText.h"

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
    // Verses 1:1 to 2:3 give "1–2:3": the starting chapter is left out.
    if (spansChapters())
        return QString::number(first) + u'–' + QString::number(verses.last().chapter) + u':' + QString::number(last);
    return ReferenceText::verses(first, last);
}

QString SearchResultItem::displayReference() const
{
    if (verses.isEmpty())
        return book.name + u' ' + QString::number(chapter);
    // Whole chapters across a range: "Матвія 5–7"; otherwise from its first verse to its last.
    if (spansChapters() && isWholeChapter)
        return book.name + u' ' + ReferenceText::span(chapter, std::nullopt, verses.last().chapter, std::nullopt);
    return book.name + u' ' + ReferenceText::span(chapter, verses.first().verse, verses.last().chapter, verses.last().verse);
}

QString SearchResultItem::id() const
{
    // Zeros stand in for missing verses, so Psalm 23 without them ends in ".23.0-0".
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

SearchResultItems SearchOutcome::selectedAtFirst() const
{
    const auto* results = as<Results>();
    if (!results)
        return {};
    // first(1) relies on the items not being empty.
    return results->isPassage ? results->items : results->items.first(1);
}
