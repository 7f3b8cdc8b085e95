#include "BibleDatabase.h"

#include "AsciiNumber.h"
#include "TextNormalization.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

enum StatementId {
    ChapterStatement,
    RangeStatement,
    FtsStatement,
    CountStatement,
    FtsInIndexOrderStatement,
    StatementCount
};

// Every verse read is cut at BibleDatabase::maxVerseCharacters (the 20000 below), so
// that no file can make one read cost more than any real verse does.
const char* const statementSql[] = {
    "SELECT book_number, book_code, book_name, chapter, verse, substr(text, 1, 20000)\n"
    "FROM verses\n"
    "WHERE book_code = ? AND chapter = ?\n"
    "ORDER BY verse\n"
    "LIMIT ?",
    "SELECT book_number, book_code, book_name, chapter, verse, substr(text, 1, 20000)\n"
    "FROM verses\n"
    "WHERE book_code = ? AND chapter = ? AND verse BETWEEN ? AND ?\n"
    "ORDER BY verse\n"
    "LIMIT ?",
    "SELECT v.book_number, v.book_code, v.book_name, v.chapter, v.verse, substr(v.text, 1, 20000)\n"
    "FROM verses_fts f\n"
    "JOIN verses v ON v.id = f.verse_id\n"
    "WHERE verses_fts MATCH ?\n"
    "ORDER BY v.book_number, v.chapter, v.verse\n"
    "LIMIT ?",
    "SELECT COUNT(*) FROM verses_fts WHERE verses_fts MATCH ?",
    // The same rows in the same order, for a file whose index entries stand in
    // canonical order (the writer marks it): the index's own order needs no sort,
    // and the first rows come before the last are read.
    "SELECT v.book_number, v.book_code, v.book_name, v.chapter, v.verse, substr(v.text, 1, 20000)\n"
    "FROM verses_fts f\n"
    "JOIN verses v ON v.id = f.verse_id\n"
    "WHERE verses_fts MATCH ?\n"
    "ORDER BY f.rowid\n"
    "LIMIT ?",
};
static_assert(std::size(statementSql) == StatementCount);
static_assert(BibleDatabase::maxVerseCharacters == 20000, "the statements cut verses at 20000 characters");

}  // namespace

const char* const BibleDatabase::memoryMapPragma = "PRAGMA mmap_size = 268435456";

namespace {

// Opening a file reads its schema and its meta facts, nothing more: past this a file
// is not a translation but a trap (a view that never ends).
constexpr qint64 openBudgetMs = 2000;

// Why a file cannot be read as a translation although SQLite opens it: one of the
// objects the program reads is not a plain table (a view would run whatever it
// says, for ever if it recurses), or meta lacks its two columns. What is missing
// altogether shows later, as the queries' own errors.
std::optional<QString> shapeProblem(SQLite::Database& db)
{
    SQLite::Statement objects(db, "SELECT name, type FROM sqlite_master WHERE name IN ('meta', 'verses', 'verses_fts')");
    while (objects.executeStep()) {
        const QString name = QString::fromUtf8(objects.getColumn(0).getText());
        const QString type = QString::fromUtf8(objects.getColumn(1).getText());
        if (type != QLatin1String("table"))
            return QCoreApplication::translate("BibleDatabase", "«%1» у файлі — не таблиця (%2); це не переклад").arg(name, type);
    }
    QStringList columns;
    SQLite::Statement metaColumns(db, "SELECT name FROM pragma_table_info('meta')");
    while (metaColumns.executeStep())
        columns.append(QString::fromUtf8(metaColumns.getColumn(0).getText()));
    if (!columns.isEmpty() && !(columns.contains(QLatin1String("key")) && columns.contains(QLatin1String("value"))))
        return QCoreApplication::translate("BibleDatabase", "таблиця meta у файлі не має стовпців key і value; це не переклад");
    return std::nullopt;
}

DatabaseError sqliteError(const std::exception& e)
{
    return DatabaseError{DatabaseError::Kind::Sqlite, QString::fromUtf8(e.what())};
}

DatabaseError decodingError(const QString& what)
{
    return DatabaseError{DatabaseError::Kind::Decoding, what};
}

// A column must hold a value of its declared kind: NULL, or text where a number
// belongs, fails the row. An integral REAL passes as an integer.
std::optional<qint64> integerColumn(SQLite::Statement& row, int index)
{
    SQLite::Column column = row.getColumn(index);
    switch (column.getType()) {
    case SQLITE_INTEGER:
        return column.getInt64();
    case SQLITE_FLOAT: {
        const double d = column.getDouble();
        if (d >= -9.2e18 && d <= 9.2e18 && static_cast<double>(static_cast<qint64>(d)) == d)
            return static_cast<qint64>(d);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Text columns decode into QString; a value equal to the previous row's (the book
// code and name repeat for thousands of rows) shares that row's string.
class TextColumn {
public:
    explicit TextColumn(int index) : m_index(index) {}
    std::optional<QString> read(SQLite::Statement& row)
    {
        SQLite::Column column = row.getColumn(m_index);
        if (column.getType() != SQLITE_TEXT)
            return std::nullopt;
        const char* bytes = column.getText();
        const int size = column.getBytes();
        const QByteArrayView view(bytes, size);
        if (!m_last.isNull() && view == QByteArrayView(m_lastBytes))
            return m_last;
        m_lastBytes = QByteArray(bytes, size);
        m_last = QString::fromUtf8(view);
        return m_last;
    }

private:
    int m_index;
    QByteArray m_lastBytes;
    QString m_last;
};

Result<Verses> readVerses(SQLite::Statement& statement)
{
    Verses verses;
    TextColumn code(1), name(2);
    while (statement.executeStep()) {
        if (statement.getColumnCount() < 6)
            return decodingError(QCoreApplication::translate("BibleDatabase", "рядок має менше шести стовпців"));
        const auto bookNumber = integerColumn(statement, 0);
        const auto bookCode = code.read(statement);
        const auto bookName = name.read(statement);
        const auto chapter = integerColumn(statement, 3);
        const auto verse = integerColumn(statement, 4);
        SQLite::Column textColumn = statement.getColumn(5);
        if (!bookNumber || !bookCode || !bookName || !chapter || !verse
            || textColumn.getType() != SQLITE_TEXT)
            return decodingError(QCoreApplication::translate("BibleDatabase", "рядок вірша не читається"));
        verses.append(VerseRecord{*bookNumber, *bookCode, *bookName, *chapter, *verse,
                                  QString::fromUtf8(textColumn.getText(), textColumn.getBytes())});
    }
    return verses;
}

}  // namespace

BibleDatabase::BibleDatabase() = default;
BibleDatabase::BibleDatabase(std::unique_ptr<SQLite::Database> db) : m_db(std::move(db)) {}
BibleDatabase::~BibleDatabase() = default;

QString BibleDatabase::resourcePath()
{
    const QString exeDir = QCoreApplication::instance()
        ? QCoreApplication::applicationDirPath()
        : QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
    // Beside the program in the build; installed, from bin/ or from libexec/lampstride/.
    for (const QString& candidate : {exeDir + QStringLiteral("/bible.db"),
                                     exeDir + QStringLiteral("/../share/lampstride/bible.db"),
                                     exeDir + QStringLiteral("/../../share/lampstride/bible.db")}) {
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
    }
    return {};
}

Result<std::unique_ptr<BibleDatabase>> BibleDatabase::open(const std::optional<QString>& path)
{
    // 1. Resolve the path.
    const QString resolved = path ? *path : resourcePath();
    if (resolved.isEmpty())
        return DatabaseError{DatabaseError::Kind::ResourceNotFound,
                             tr("bible.db не знайдено поруч із програмою")};
    try {
        // 2. Open read-only.
        auto db = std::make_unique<SQLite::Database>(resolved.toStdString(), SQLite::OPEN_READONLY);
        // The shipped file is mapped instead of copying pages through a 2 MB cache: a
        // word found in most verses reads much of the 18 MB file on every keystroke.
        // It is replaced, never rewritten in place (a package's files are renamed over).
        // A translation of the user's is not mapped: a file cut short while it is in
        // use would kill the program (SIGBUS) instead of failing a read.
        const QString shipped = resourcePath();
        if (!shipped.isEmpty() && QFileInfo(resolved).canonicalFilePath() == QFileInfo(shipped).canonicalFilePath())
            db->exec(memoryMapPragma);
        // Every step of the opening is bounded, and a file not shaped as a translation
        // is refused before anything is read from its objects.
        QElapsedTimer opening;
        opening.start();
        sqlite3_progress_handler(
            db->getHandle(), 1000,
            [](void* timer) { return static_cast<QElapsedTimer*>(timer)->elapsed() > openBudgetMs ? 1 : 0; }, &opening);
        if (const std::optional<QString> problem = shapeProblem(*db))
            return DatabaseError{DatabaseError::Kind::Sqlite, *problem};
        std::unique_ptr<BibleDatabase> database(new BibleDatabase(std::move(db)));
        // 3. Meta facts: later rows replace earlier ones; NULL removes the key.
        QHash<QString, QString> meta;
        SQLite::Statement query(*database->m_db, "SELECT key, value FROM meta");
        while (query.executeStep()) {
            const QString key = QString::fromUtf8(query.getColumn(0).getText());
            if (query.getColumn(1).isNull())
                meta.remove(key);
            else
                meta.insert(key, QString::fromUtf8(query.getColumn(1).getText()));
        }
        // 4.–5. The translation's facts from meta, with defaults for what it lacks.
        Facts& facts = database->m_facts;
        facts.path = QFileInfo(resolved).absoluteFilePath();
        facts.translation = TextNormalization::oneLineName(meta.value(QStringLiteral("translation"), QStringLiteral("CUV")),
                                                           maxNameCharacters);
        facts.shortName = TextNormalization::oneLineName(meta.value(QStringLiteral("short_name"), facts.translation),
                                                         maxShortNameCharacters);
        facts.bookCount = AsciiNumber::signedInteger(meta.value(QStringLiteral("book_count"))).value_or(0);
        facts.verseCount = AsciiNumber::signedInteger(meta.value(QStringLiteral("verse_count"))).value_or(0);
        facts.indexInCanonicalOrder = meta.value(QStringLiteral("index_order")) == QLatin1String("canonical");
        sqlite3_progress_handler(database->m_db->getHandle(), 0, nullptr, nullptr);
        return database;
    } catch (const std::exception& e) {
        // 6. SQLite refused: its own words go with the error.
        return sqliteError(e);
    }
}

void BibleDatabase::replaceWith(std::unique_ptr<BibleDatabase> other)
{
    std::lock_guard lock(m_mutex);
    for (std::unique_ptr<SQLite::Statement>& slot : m_statements)
        slot.reset();
    if (!other) {
        m_db.reset();
        m_facts = {};
        return;
    }
    std::lock_guard otherLock(other->m_mutex);
    for (std::unique_ptr<SQLite::Statement>& slot : other->m_statements)
        slot.reset();
    m_db = std::move(other->m_db);
    m_facts = other->m_facts;
    installStop();
}

void BibleDatabase::releaseMemory()
{
    std::lock_guard lock(m_mutex);
    if (!m_db)
        return;
    try {
        // No statement may hold a page while the map is made anew.
        for (std::unique_ptr<SQLite::Statement>& slot : m_statements)
            if (slot)
                slot->tryReset();
        if (m_db->execAndGet("PRAGMA mmap_size").getInt64() > 0) {
            m_db->exec("PRAGMA mmap_size = 0");
            m_db->exec(memoryMapPragma);
        }
        sqlite3_db_release_memory(m_db->getHandle());
    } catch (const std::exception&) {
        // Nothing is lost: the connection reads as it did.
    }
}

bool BibleDatabase::isOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_db != nullptr;
}

BibleDatabase::Facts BibleDatabase::facts() const
{
    std::lock_guard lock(m_mutex);
    return m_facts;
}

SQLite::Statement& BibleDatabase::statement(int which)
{
    if (!m_db)
        throw std::runtime_error(tr("переклад не відкрито").toStdString());
    std::unique_ptr<SQLite::Statement>& slot = m_statements[which];
    if (!slot)
        slot = std::make_unique<SQLite::Statement>(*m_db, statementSql[which]);
    else
        slot->tryReset();  // (what ended its last run, a fault or a stop, is past)
    slot->clearBindings();
    return *slot;
}

Result<Verses> BibleDatabase::chapter(const QString& bookCode, qint64 chapterNumber)
{
    std::lock_guard lock(m_mutex);
    try {
        SQLite::Statement& query = statement(ChapterStatement);
        query.bind(1, bookCode.toStdString());
        query.bind(2, static_cast<int64_t>(chapterNumber));
        query.bind(3, static_cast<int64_t>(maxVerseNumber));
        Result<Verses> result = readVerses(query);
        query.reset();
        return result;
    } catch (const std::exception& e) {
        return sqliteError(e);
    }
}

Result<Verses> BibleDatabase::verses(const QString& bookCode, qint64 chapterNumber, qint64 from, qint64 to)
{
    std::lock_guard lock(m_mutex);
    try {
        SQLite::Statement& query = statement(RangeStatement);
        query.bind(1, bookCode.toStdString());
        query.bind(2, static_cast<int64_t>(chapterNumber));
        query.bind(3, static_cast<int64_t>(from));
        query.bind(4, static_cast<int64_t>(to));
        query.bind(5, static_cast<int64_t>(maxVerseNumber));
        Result<Verses> result = readVerses(query);
        query.reset();
        return result;
    } catch (const std::exception& e) {
        return sqliteError(e);
    }
}

Result<Verses> BibleDatabase::fullTextSearchPhrase(const QStringList& terms, bool withEndings, qint64 limit)
{
    if (terms.size() < 2)
        return Verses{};
    return runFTSQuery(phraseMatchQuery(terms, withEndings), limit);
}

Result<Verses> BibleDatabase::fullTextSearchAllTerms(const QStringList& terms, bool withEndings, qint64 limit)
{
    if (terms.isEmpty())
        return Verses{};
    return runFTSQuery(allTermsMatchQuery(terms, withEndings), limit);
}

Result<qint64> BibleDatabase::fullTextCount(const QStringList& terms, bool withEndings, bool asPhrase)
{
    if (terms.isEmpty())
        return qint64(0);
    const QString expression = asPhrase ? phraseMatchQuery(terms, withEndings)
                                        : allTermsMatchQuery(terms, withEndings);
    std::lock_guard lock(m_mutex);
    try {
        SQLite::Statement& query = statement(CountStatement);
        query.bind(1, expression.toStdString());
        qint64 count = 0;
        if (query.executeStep())
            count = integerColumn(query, 0).value_or(0);
        query.reset();
        return count;
    } catch (const std::exception& e) {
        return sqliteError(e);
    }
}

Result<Verses> BibleDatabase::runFTSQuery(const QString& matchExpression, qint64 limit)
{
    std::lock_guard lock(m_mutex);
    try {
        SQLite::Statement& query =
            statement(m_facts.indexInCanonicalOrder ? FtsInIndexOrderStatement : FtsStatement);
        query.bind(1, matchExpression.toStdString());
        query.bind(2, static_cast<int64_t>(limit));
        Result<Verses> result = readVerses(query);
        query.reset();
        return result;
    } catch (const std::exception& e) {
        return sqliteError(e);
    }
}

void BibleDatabase::setStatementObserver(std::function<void(const QString&)> observer)
{
    std::lock_guard lock(m_mutex);
    m_statementObserver = std::move(observer);
    if (!m_db)
        return;
    if (!m_statementObserver) {
        sqlite3_trace_v2(m_db->getHandle(), 0, nullptr, nullptr);
        return;
    }
    auto trace = [](unsigned, void* context, void* statement, void*) -> int {
        auto* self = static_cast<BibleDatabase*>(context);
        // Only this layer's own statements, not the ones FTS5 runs inside them.
        const char* text = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (!text || std::find_if(std::begin(statementSql), std::end(statementSql),
                                  [&](const char* own) { return std::strcmp(own, text) == 0; })
                == std::end(statementSql))
            return 0;
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        if (sql && self->m_statementObserver)
            self->m_statementObserver(QString::fromUtf8(sql));
        sqlite3_free(sql);
        return 0;
    };
    sqlite3_trace_v2(m_db->getHandle(), SQLITE_TRACE_STMT, trace, this);
}

void BibleDatabase::setStop(std::function<bool()> stop)
{
    std::lock_guard lock(m_mutex);
    m_stop = std::move(stop);
    m_stopThread = std::this_thread::get_id();
    installStop();
}

void BibleDatabase::installStop()
{
    if (!m_db)
        return;
    if (!m_stop) {
        sqlite3_progress_handler(m_db->getHandle(), 0, nullptr, nullptr);
        return;
    }
    // (Called inside a statement, whose caller holds the mutex.)
    auto check = [](void* context) -> int {
        const auto* self = static_cast<const BibleDatabase*>(context);
        return self->m_stop && std::this_thread::get_id() == self->m_stopThread && self->m_stop() ? 1 : 0;
    };
    sqlite3_progress_handler(m_db->getHandle(), 100, check, this);
}

QString BibleDatabase::ftsTerm(const QString& term, bool withEndings)
{
    QString quoted = term;
    // 1. No double quotation marks inside.
    quoted.remove(u'"');
    // 2. One FTS5 string.
    quoted = u'"' + quoted + u'"';
    // 3. Other endings for words longer than two characters.
    if (withEndings && TextNormalization::characterCount(term) > 2)
        quoted += u'*';
    return quoted;
}

namespace {
QString joinedTerms(const QStringList& terms, bool withEndings, const QString& separator)
{
    QStringList parts;
    for (const QString& term : terms)
        parts.append(BibleDatabase::ftsTerm(term, withEndings));
    return parts.join(separator);
}
}  // namespace

// Terms in this order, one after another.
QString BibleDatabase::phraseMatchQuery(const QStringList& terms, bool withEndings)
{
    return joinedTerms(terms, withEndings, QStringLiteral(" + "));
}

// Every term anywhere (FTS5's implicit AND); a term given twice asks nothing more.
QString BibleDatabase::allTermsMatchQuery(const QStringList& terms, bool withEndings)
{
    QStringList distinct = terms;
    distinct.removeDuplicates();
    return joinedTerms(distinct, withEndings, QStringLiteral(" "));
}
