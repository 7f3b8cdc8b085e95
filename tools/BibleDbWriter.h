#pragma once

#include "BibleTsvReader.h"

#include <optional>

// Writes a complete bible.db: meta facts, the verses and their full-text index.
// Throws std::exception (SQLite's) on failure; the caller owns clean-up.
namespace BibleDbWriter {

inline const QString ohienkoTranslation = QStringLiteral("Переклад Івана Огієнка");
inline const QString ohienkoShortName = QStringLiteral("УБО");

// `shortName` empty: the file gives none, and readers take the name.
void write(const QString& path, const QList<BibleTsv::Row>& rows, const QString& translation,
           const QString& shortName = QString());

// The file a database for `output` is written into before it is renamed over it: a
// name of this program's own, so that no file of the user's is ever taken for one.
QString partialPath(const QString& output);
// Whether `path` is such a file: its name, and an SQLite database inside.
bool isOwnPartial(const QString& path);

// Writes the database beside `output` (partialPath) and renames it over `output` at the
// end: all or nothing, a reader never sees half a file. (SQLite writes by path, so
// QSaveFile cannot carry it.) The problem in Ukrainian, when there is one; no partial
// file is left then. A file in the partial's place that is not one of this program's
// is left alone, and the write refused.
std::optional<QString> writeWhole(const QString& output, const QList<BibleTsv::Row>& rows,
                                  const QString& translation, const QString& shortName = QString());

// The text as the index holds it: NFC, lower-case, apostrophes removed.
QString searchableText(const QString& text);

}  // namespace BibleDbWriter
