/*
 * Builds the Bible database from checked rows and puts it in place of the old one in a single
 * step. writeWhole() is the outer path: it clears a leftover partial file, has write() fill a new
 * one beside the output, and renames it. write() sorts the rows, then gives each verse one id
 * shared by the verse table, the index's content table and the index itself. Failures inside
 * write() travel as exceptions, which writeWhole() turns into a message after removing the partial
 * file.
 */
#include "BibleDbWriter.h"

#include "TextNormalization.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <tuple>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

namespace BibleDbWriter {

// Apostrophes go because the tokenizer would split a word at a punctuation apostrophe; without it,
// a word like п'ять stays one token. Text searched for has to be folded the same way to match.
QString searchableText(const QString& text)
{
    return TextNormalization::stripApostrophes(TextNormalization::lowercased(TextNormalization::nfc(text)));
}

void write(const QString& path, const QList<BibleTsv::Row>& sourceRows, const QString& translation,
           const QString& shortName)
{
    // Verses are numbered, and indexed, in canonical order (book, chapter, verse), whatever
    // order the source gave them in; the file says so, and searches then read the index in
    // its own order instead of sorting every match.
    QList<BibleTsv::Row> rows = sourceRows;
    std::stable_sort(rows.begin(), rows.end(), BibleTsv::comesBefore);
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // With no journal, a failed write cannot be rolled back, so the file must be thrown away after
    // an exception. The tables are created unconditionally, so the path must not already hold
    // them.
    db.exec("PRAGMA journal_mode = OFF");
    db.exec("PRAGMA synchronous = OFF");
    db.exec("CREATE TABLE meta (key TEXT NOT NULL PRIMARY KEY, value TEXT)");
    db.exec("CREATE TABLE verses ("
            " id INTEGER PRIMARY KEY,"
            " book_number INTEGER NOT NULL,"
            " book_code TEXT NOT NULL,"
            " book_name TEXT NOT NULL,"
            " chapter INTEGER NOT NULL,"
            " verse INTEGER NOT NULL,"
            " text TEXT NOT NULL,"
            " UNIQUE (book_code, chapter, verse))");
    // The index holds the text as search sees it. Its content table is a narrow one
    // that gives each entry its verse_id (the text itself lives in verses): every
    // match reads verse_id, and small rows make that read cheap. Diacritics stay:
    // folding й to и or ї to і would merge different Ukrainian words.
    db.exec("CREATE TABLE verses_fts_source (id INTEGER PRIMARY KEY, verse_id INTEGER NOT NULL, text TEXT)");
    db.exec("CREATE VIRTUAL TABLE verses_fts USING fts5("
            " verse_id UNINDEXED, text, content = 'verses_fts_source', content_rowid = 'id',"
            " tokenize = 'unicode61 remove_diacritics 0')");

    SQLite::Transaction transaction(db);
    QSet<QString> books;
    SQLite::Statement insertVerse(db, "INSERT INTO verses (id, book_number, book_code, book_name, chapter, verse, text)"
                                      " VALUES (?, ?, ?, ?, ?, ?, ?)");
    // The text column is left NULL here but must exist, because FTS5 expects its columns in the
    // content table. The index gets its text from insertIndex alone, so the FTS5 'rebuild'
    // command, which reads this table, would lose every word.
    SQLite::Statement insertSource(db, "INSERT INTO verses_fts_source (id, verse_id) VALUES (?, ?)");
    SQLite::Statement insertIndex(db, "INSERT INTO verses_fts (rowid, verse_id, text) VALUES (?, ?, ?)");
    int64_t id = 0;
    for (const BibleTsv::Row& row : rows) {
        ++id;
        books.insert(row.bookCode);
        insertVerse.bind(1, id);
        insertVerse.bind(2, static_cast<int64_t>(row.bookNumber));
        insertVerse.bind(3, row.bookCode.toStdString());
        insertVerse.bind(4, row.bookName.toStdString());
        insertVerse.bind(5, static_cast<int64_t>(row.chapter));
        insertVerse.bind(6, static_cast<int64_t>(row.verse));
        insertVerse.bind(7, row.text.toStdString());
        insertVerse.exec();
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        insertVerse.reset();

        insertSource.bind(1, id);
        insertSource.bind(2, id);
        insertSource.exec();
        insertSource.reset();

        const QString searchable = searchableText(row.text);
        insertIndex.bind(1, id);
        insertIndex.bind(2, id);
        insertIndex.bind(3, searchable.toStdString());
        insertIndex.exec();
        insertIndex.reset();
    }
    SQLite::Statement insertMeta(db, "INSERT INTO meta (key, value) VALUES (?, ?)");
    const std::pair<const char*, std::string> facts[] = {
        {"translation", translation.toStdString()},
        {"short_name", shortName.toStdString()},
        {"book_count", std::to_string(books.size())},
        {"verse_count", std::to_string(rows.size())},
        {"index_order", "canonical"},
    };
    for (const auto& [key, value] : facts) {
        if (std::strcmp(key, "short_name") == 0 && value.empty())
            continue;
        insertMeta.bind(1, key);
        insertMeta.bind(2, value);
        insertMeta.exec();
        insertMeta.reset();
    }
    transaction.commit();
    db.exec("INSERT INTO verses_fts (verses_fts) VALUES ('optimize')");
    // VACUUM fails inside a transaction or while a statement is running, so it comes after the
    // commit and relies on the resets above. The ids survive it because they are INTEGER PRIMARY
    // KEY columns.
    db.exec("VACUUM");
}

QString partialPath(const QString& output)
{
    return output + QStringLiteral(".lampstride-partial");
}

bool isOwnPartial(const QString& path)
{
    if (!path.endsWith(QLatin1String(".lampstride-partial")))
        return false;
    QFile file(path);
    // The length is given because the signature ends in a NUL byte, which is compared too. An
    // empty or shorter file does not match and counts as foreign.
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3\0", 16);
}

std::optional<QString> writeWhole(const QString& output, const QList<BibleTsv::Row>& rows,
                                  const QString& translation, const QString& shortName)
{
    const QString partial = partialPath(output);
    if (QFileInfo::exists(partial) && !isOwnPartial(partial))
        return QStringLiteral("не вдалося записати %1: на місці тимчасового файлу %2 стоїть чужий файл — його не чіпаємо")
            .arg(output, partial);
    // A partial file left by an interrupted run already has the tables, and write() would fail on
    // it.
    QFile::remove(partial);
    try {
        write(partial, rows, translation, shortName);
    } catch (const std::exception& error) {
        QFile::remove(partial);
        return QStringLiteral("не вдалося записати %1: %2").arg(output, QString::fromUtf8(error.what()));
    }
    // rename() replaces the old file in one step.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(output).constData()) != 0) {
        // Read before the remove below, which may change errno.
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(partial);
        return QStringLiteral("не вдалося записати %1: %2").arg(output, why);
    }
    return std::nullopt;
}

}  // namespace BibleDbWriter
