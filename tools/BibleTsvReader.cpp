/*
 * Turns the tab-separated verse file into rows, or refuses the whole file at the first bad line
 * with a message naming source and line. Each line is cut out of the buffer, decoded, split and
 * checked field by field against the book catalogue. Rows keep the order of the file; sorting is
 * left to the user of the rows.
 */
#include "BibleTsvReader.h"

#include "AsciiNumber.h"
#include "BibleBook.h"
#include "TextNormalization.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>

namespace BibleTsv {
namespace {

const QByteArray expectedHeader = "book_number\tbook_code\tchapter\tverse\ttext";

std::optional<qint64> positiveNumber(const QString& field)
{
    const std::optional<qint64> value = asciiNumber(field);
    return value && *value >= 1 ? value : std::nullopt;
}

}  // namespace

std::optional<qint64> asciiNumber(QStringView text)
{
    // Nine digits reach at most 999999999, so the value also fits in 32 bits. A longer text is
    // refused before it is parsed.
    return text.size() > 9 ? std::nullopt : AsciiNumber::digits(text);
}

ImportResult<QList<Row>> read(const QByteArray& contents, const QString& sourceName)
{
    QList<Row> rows;
    QSet<QString> seen;

    auto fail = [&](qsizetype lineIndex, const QString& what) {
        return ImportFailure{QStringLiteral("%1:%2: %3").arg(sourceName).arg(lineIndex + 1).arg(what)};
    };

    if (contents.isEmpty())
        return fail(0, QStringLiteral("файл порожній"));
    // Lines are read where they stand in the file, one at a time: a file of a million
    // empty lines must cost what the file costs, not a list entry per line.
    qsizetype pos = 0;
    // A final newline leaves pos at the end of the contents, so it adds no empty last line. An
    // empty line before that is still read, and is refused for having one field instead of five.
    for (qsizetype i = 0; pos < contents.size(); ++i) {
        qsizetype end = contents.indexOf('\n', pos);
        if (end < 0)
            end = contents.size();
        QByteArrayView line(contents.constData() + pos, end - pos);
        pos = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (i == 0) {
            // Compared byte for byte, so a byte order mark before the header is refused too.
            if (line != expectedHeader)
                return fail(i, QStringLiteral("перший рядок має бути заголовком «%1»")
                                   .arg(QString::fromUtf8(expectedHeader).replace(u'\t', u' ')));
            continue;
        }
        QStringDecoder decoder(QStringDecoder::Utf8);
        // The decoder works only when its result becomes a QString, so the type must be spelled
        // out here for hasError() to mean anything.
        const QString decoded = decoder(line);
        if (decoder.hasError())
            return fail(i, QStringLiteral("рядок не є коректним UTF-8"));
        const QStringList fields = decoded.split(u'\t');
        if (fields.size() != 5)
            return fail(i, QStringLiteral("очікується 5 полів через табуляцію, а є %1").arg(fields.size()));

        const std::optional<qint64> number = positiveNumber(fields[0]);
        const BibleBook* book = BibleBook::withCode(fields[1]);
        if (!book)
            return fail(i, QStringLiteral("невідомий код книги «%1»").arg(fields[1]));
        if (!number || *number != book->number)
            return fail(i, QStringLiteral("номер книги «%1» не відповідає коду %2 (має бути %3)")
                               .arg(fields[0], fields[1])
                               .arg(book->number));
        const std::optional<qint64> chapter = positiveNumber(fields[2]);
        if (!chapter || *chapter > book->chapterCount)
            return fail(i, QStringLiteral("розділ «%1» поза межами книги %2 (1–%3)")
                               .arg(fields[2], fields[1])
                               .arg(book->chapterCount));
        const std::optional<qint64> verse = positiveNumber(fields[3]);
        if (!verse)
            return fail(i, QStringLiteral("номер вірша «%1» не є додатним числом").arg(fields[3]));
        const QString text = TextNormalization::trimmed(fields[4]);
        if (text.isEmpty())
            return fail(i, QStringLiteral("порожній текст вірша"));
        // Built from the parsed numbers, not the field texts, so one verse cannot pass twice under
        // two spellings. The dots keep 1.11 apart from 11.1.
        const QString key = QStringLiteral("%1.%2.%3").arg(fields[1]).arg(*chapter).arg(*verse);
        if (seen.contains(key))
            return fail(i, QStringLiteral("вірш %1 %2:%3 трапляється вдруге")
                               .arg(fields[1])
                               .arg(*chapter)
                               .arg(*verse));
        seen.insert(key);
        rows.append(Row{*number, fields[1], book->name, *chapter, *verse, TextNormalization::nfc(text)});
    }
    if (rows.isEmpty())
        return fail(1, QStringLiteral("файл не містить жодного вірша"));
    return rows;
}

}  // namespace BibleTsv
