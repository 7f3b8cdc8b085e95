#pragma once

#include "BibleTsvReader.h"

#include <QString>
#include <QTemporaryDir>

// A tiny bible.db with invented verse text, written through the same writer as the
// real one, so tests see the real schema and index.
namespace FixtureBible {

QList<BibleTsv::Row> rows();

// Writes the fixture into `dir` and returns its path.
QString write(const QTemporaryDir& dir, const QString& fileName = QStringLiteral("fixture.db"));
// The fixture as a translation of that name at `path`, the verse text marked with
// `mark` in front, so tests see which translation a verse came from.
void writeTranslation(const QString& path, const QString& name, const QString& shortName, const QString& mark);

// Runs SQL against a fixture file, to damage or alter it for a test.
void exec(const QString& path, const QString& sql);

}  // namespace FixtureBible
