/*
 * Builds references from numbers alone: span() writes the starting end first, then either returns
 * within one chapter, using verses() to collapse equal ends, or appends the other end.
 */
#include "ReferenceText.h"

namespace ReferenceText {

QString verses(qint64 first, qint64 last)
{
    return first == last ? QString::number(first) : QString::number(first) + u'–' + QString::number(last);
}

QString span(qint64 fromChapter, std::optional<qint64> fromVerse, qint64 toChapter, std::optional<qint64> toVerse)
{
    QString from = QString::number(fromChapter);
    if (fromVerse)
        from += u':' + QString::number(*fromVerse);
    // Within one chapter: its verses; a chapter alone stands for itself.
    if (toChapter == fromChapter)
        return fromVerse && toVerse ? QString::number(fromChapter) + u':' + verses(*fromVerse, *toVerse) : from;
    // Across chapters each end shows a verse only if it has one.
    QString to = QString::number(toChapter);
    if (toVerse)
        to += u':' + QString::number(*toVerse);
    return from + u'–' + to;
}

}  // namespace ReferenceText
