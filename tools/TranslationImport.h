#pragma once

#include "BibleBook.h"
#include "BibleTsvReader.h"

#include <QMap>
#include <QString>
#include <QStringList>

// Translations from the open interchange formats, read into the rows a translation
// database is written from: OSIS XML, USFM, Zefania XML and the TSV the build reads.
// Only the catalog's 66 books are kept; other books and empty verses are left out and
// counted. Markup is stripped (notes, cross references and titles dropped; words kept).
namespace TranslationImport {

enum class Format { Tsv, Osis, Usfm, Zefania };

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
    QString error;  // empty on success; otherwise names the place ("file:line: …")
};

// The format of a file, by its contents (XML root element, "\id" marker, TSV header).
std::optional<Format> detect(const QByteArray& contents);

Imported read(Format format, const QByteArray& contents, const QString& sourceName);
Imported readOsis(const QByteArray& contents, const QString& sourceName);
Imported readZefania(const QByteArray& contents, const QString& sourceName);
// One or more books in USFM, each starting with "\id CODE".
Imported readUsfm(const QByteArray& contents, const QString& sourceName);

// The catalog book of an OSIS book id ("Gen", "1Cor"); nothing for books outside the 66.
std::optional<BibleBook> bookOfOsisId(const QString& osisId);

}  // namespace TranslationImport
