#pragma once

#include <QString>

#include <optional>

// How a stretch of the text is written wherever the program writes one (a result's
// row, the passages read from a query): chapter and verse with a colon, a range
// with an en dash, the chapter named again only where the range crosses into another.
namespace ReferenceText {

// "3", "3:16", "3:16–18", "5–7", "1:1–2:3".
QString span(qint64 fromChapter, std::optional<qint64> fromVerse, qint64 toChapter, std::optional<qint64> toVerse);
// Verses of one chapter: "16" or "16–18".
QString verses(qint64 first, qint64 last);

}  // namespace ReferenceText
