#pragma once

#include "BibleBook.h"
#include "BibleDatabase.h"
#include "BibleTsvReader.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

class QXmlStreamReader;

// Translations from the open interchange formats, read into the rows a translation
// database is written from: OSIS XML, USFM, Zefania XML and the TSV the build reads.
// Only the catalog's 66 books are kept; other books and empty verses are left out and
// counted. Markup is stripped (notes, cross references and titles dropped; words kept).
namespace TranslationImport {

enum class Format { Tsv, Osis, Usfm, Zefania };

// A verse numbered past any chapter is a damaged or hostile file, refused.
inline constexpr qint64 maxVerseNumber = BibleDatabase::maxVerseNumber;
// Larger than any translation file, notes and Strong's numbers included (a whole
// Bible in OSIS is 5–40 MB): the import refuses it before reading.
inline constexpr qint64 maxSourceBytes = 256LL * 1024 * 1024;

struct Report {
    QStringList skippedBooks;  // books outside the 66, as the source names them
    qint64 emptyVerses = 0;
    QMap<QString, qint64> versesPerBook;  // by book code
};

struct Imported {
    QList<BibleTsv::Row> rows;  // in canonical order
    QString translation;       // the source's own name for it, when it gives one
    QString shortName;         // its abbreviation, when it gives one
    Report report;
};

// Verses as a source gives them, checked, counted and put in canonical order.
class Verses {
public:
    // A verse given twice: an error, or (where a versification mapping puts two of the
    // source's verses onto one) its texts joined.
    enum class Repeats { Refuse, Join };

    explicit Verses(QString sourceName, Repeats repeats = Repeats::Refuse);

    // `book` nothing: a book outside the 66, counted once under `sourceBook`. `line` 0: no line to name.
    void add(const std::optional<BibleBook>& book, const QString& sourceBook, qint64 chapter, qint64 verse,
             const QString& text, qint64 line);
    void fail(qint64 line, const QString& what);
    bool failed() const { return !m_error.isEmpty(); }
    void failOnXmlError(const QXmlStreamReader& xml);
    ImportResult<Imported> finish(const QString& translation, const QString& shortName);

private:
    QString m_source;
    Repeats m_repeats;
    QString m_error;
    QHash<QString, qsizetype> m_rowOf;  // "JHN.3.16" → its row
    Imported m_imported;
};

// The format of a file, by its contents (XML root element, "\id" marker, TSV header),
// in UTF-8 or in UTF-16 with its byte-order mark.
std::optional<Format> detect(const QByteArray& contents);
// Text as UTF-8: UTF-16 with a byte-order mark (as some Windows editors save) decoded,
// a UTF-8 byte-order mark dropped; anything else as it is.
QByteArray asUtf8(const QByteArray& contents);

// Each gives the source's verses, or why it was refused.
ImportResult<Imported> read(Format format, const QByteArray& contents, const QString& sourceName);
ImportResult<Imported> readOsis(const QByteArray& contents, const QString& sourceName);
ImportResult<Imported> readZefania(const QByteArray& contents, const QString& sourceName);
// One or more books in USFM, each starting with "\id CODE".
ImportResult<Imported> readUsfm(const QByteArray& contents, const QString& sourceName);

// A book outside the 66, as a report names it to a Ukrainian reader: the books of the
// deuterocanon by their Ukrainian names, from their OSIS ids or USFM codes ("Tob",
// "TOB" → "Товита"); any other as the source names it.
QString skippedBookName(const QString& sourceName);

// The catalog book of an OSIS book id ("Gen", "1Cor"); nothing for books outside the 66.
std::optional<BibleBook> bookOfOsisId(const QString& osisId);

}  // namespace TranslationImport
