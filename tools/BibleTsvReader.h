#pragma once

#include <tuple>

#include <QString>
#include <QStringView>
#include <QList>

#include <optional>

#include "ImportFailure.h"

// Reads and checks the verse text file: a header line, then one verse per line as
// book_number, book_code, chapter, verse, text separated by tabs.
namespace BibleTsv {

struct Row {
    qint64 bookNumber;
    QString bookCode;
    QString bookName;  // from the catalog
    qint64 chapter;
    qint64 verse;
    QString text;
};

// Canonical order: book, chapter, verse.
inline bool comesBefore(const Row& a, const Row& b)
{
    return std::tie(a.bookNumber, a.chapter, a.verse) < std::tie(b.bookNumber, b.chapter, b.verse);
}

// The file's verses, or why it was refused (naming the line).
ImportResult<QList<Row>> read(const QByteArray& contents, const QString& sourceName);

// A number written in ASCII digits (at most nine), as the verse files write them.
std::optional<qint64> asciiNumber(QStringView text);

}  // namespace BibleTsv
