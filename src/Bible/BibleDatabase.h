#pragma once

#include "Result.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace SQLite {
class Database;
class Statement;
}

// One verse as stored.
struct VerseRecord {
    qint64 bookNumber = 0;
    QString bookCode;
    QString bookName;
    qint64 chapter = 0;
    qint64 verse = 0;
    QString text;

    bool operator==(const VerseRecord&) const = default;
};

using Verses = QList<VerseRecord>;

// Read-only access to bible.db: whole chapters, verse ranges, full-text searches
// and counts. One connection; accesses are serialised.
class BibleDatabase {
    Q_DECLARE_TR_FUNCTIONS(BibleDatabase)

public:
    // Opens the file at `path`, or the shipped bible.db when no path is given.
    static Result<std::unique_ptr<BibleDatabase>> open(const std::optional<QString>& path = std::nullopt);
    // Where the shipped bible.db is: beside the executable (build tree), or in
    // share/lampstride after installation. Empty when neither exists.
    static QString resourcePath();

    // A closed one: every read fails until replaceWith() puts a file in.
    BibleDatabase();
    ~BibleDatabase();

    // Takes over `other`'s file and facts (null: closes this one). Statements in flight
    // finish first; what holds this object reads the new file from then on.
    void replaceWith(std::unique_ptr<BibleDatabase> other);
    bool isOpen() const;

    // What the file says of itself, read when it was opened.
    // Past the longest chapter of any versification (Psalm 119 has 176 verses): no
    // chapter is read past this many rows, whatever a (damaged or hostile) file holds,
    // and an import refuses a verse numbered higher.
    static constexpr qint64 maxVerseNumber = 200;
    // Far past the longest verse of any translation (a few hundred characters; the
    // last verse of one SWORD module carries an appendix of 17 521): no verse is read
    // longer than this, whatever a file holds.
    static constexpr qint64 maxVerseCharacters = 20000;

    // Names as every list and menu shows them: one line, this long at most (a file
    // may hold anything; an import writes them so already).
    static constexpr qsizetype maxNameCharacters = 120;
    static constexpr qsizetype maxShortNameCharacters = 16;

    struct Facts {
        QString path;
        QString translation;
        QString shortName;  // its abbreviation ("УБО", "WEB"), or the name when the file gives none
        qint64 bookCount = 0;
        qint64 verseCount = 0;
        // Its index entries stand in canonical order (book, chapter, verse), so a search
        // may read them in the index's own order (meta index_order = canonical).
        bool indexInCanonicalOrder = false;
    };
    Facts facts() const;
    QString path() const { return facts().path; }
    QString translation() const { return facts().translation; }
    QString shortName() const { return facts().shortName; }
    qint64 bookCount() const { return facts().bookCount; }
    qint64 verseCount() const { return facts().verseCount; }

    Result<Verses> chapter(const QString& bookCode, qint64 chapter);
    Result<Verses> verses(const QString& bookCode, qint64 chapter, qint64 from, qint64 to);
    Result<Verses> fullTextSearchPhrase(const QStringList& terms, bool withEndings, qint64 limit);
    Result<Verses> fullTextSearchAllTerms(const QStringList& terms, bool withEndings, qint64 limit);
    Result<qint64> fullTextCount(const QStringList& terms, bool withEndings, bool asPhrase);

    // Calls `observer` with every statement this database runs, its arguments written
    // in; the benchmark replays them bare to show the cost of this layer. Empty: off.
    void setStatementObserver(std::function<void(const QString&)> observer);

    // Lets `stop` end the calling thread's statements while they run: asked every hundred
    // or so steps, a true answer fails the read (a stale search gives up its long list at
    // once). Statements of other threads never stop. Empty: none.
    void setStop(std::function<bool()> stop);

    // Hands back what earlier reads keep in memory: SQLite's unused cache, and the pages
    // of a memory-mapped file read so far (mapped anew; a later read takes them from
    // the system's file cache again). Reads go on as before.
    void releaseMemory();

    // The one connection setting this layer changes (reads through a memory map).
    static const char* const memoryMapPragma;

    // FTS5 match expressions.
    static QString ftsTerm(const QString& term, bool withEndings);
    static QString phraseMatchQuery(const QStringList& terms, bool withEndings);
    static QString allTermsMatchQuery(const QStringList& terms, bool withEndings);

private:
    explicit BibleDatabase(std::unique_ptr<SQLite::Database> db);
    Result<Verses> runFTSQuery(const QString& matchExpression, qint64 limit);
    void installStop();
    SQLite::Statement& statement(int which);

    std::unique_ptr<SQLite::Database> m_db;
    mutable std::mutex m_mutex;
    std::unique_ptr<SQLite::Statement> m_statements[5];
    std::function<void(const QString&)> m_statementObserver;
    std::function<bool()> m_stop;
    std::thread::id m_stopThread;
    Facts m_facts;
};
