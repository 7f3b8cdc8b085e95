/*
 * Exercises BibleDatabase against real SQLite files: reading meta facts, chapters and verse
 * ranges, full-text search and counting, stopping a query, and refusing or surviving damaged
 * files. Most tests start from a small invented translation written to a temporary folder, change
 * it with raw SQL, then open it and compare what is read. Failures come back as Result values, so
 * a test can tell a failed read from an empty one. Changes to the file that opening should notice
 * have to be made before open() is called.
 */
#include "BibleDatabase.h"
#include "BibleDbWriter.h"
#include "FixtureBible.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <SQLiteCpp/Database.h>

#include <unistd.h>

#include <algorithm>
#include <thread>

namespace {

// Each test gets its own folder and a newly written fixture file, so damage done in one test
// cannot reach another.
class BibleDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { path = FixtureBible::write(dir); }

    // Opens whatever path names at the moment of the call, so a test can alter the file or point
    // path elsewhere first. A failure is recorded with its message and null is returned.
    std::unique_ptr<BibleDatabase> open()
    {
        Result<std::unique_ptr<BibleDatabase>> db = BibleDatabase::open(path);
        EXPECT_TRUE(db.ok()) << (db.ok() ? "" : qPrintable(db.error().message));
        return db.ok() ? std::move(db).value() : nullptr;
    }

    // Reduces a read to its verse numbers, in the order they were returned. A failed read also
    // gives an empty list but is recorded as a test failure, so expecting an empty list means a
    // successful read without rows.
    QList<qint64> numbers(const Result<Verses>& read)
    {
        QList<qint64> result;
        EXPECT_TRUE(read.ok());
        if (read.ok())
            for (const VerseRecord& v : read.value())
                result.append(v.verse);
        return result;
    }

    QTemporaryDir dir;
    QString path;
};

}  // namespace

TEST_F(BibleDatabaseTest, ReadsMetaFacts)
{
    auto db = open();
    EXPECT_EQ(db->translation(), "Вигаданий переклад");
    EXPECT_EQ(db->bookCount(), 5);
    EXPECT_EQ(db->verseCount(), 18);
}

TEST_F(BibleDatabaseTest, MetaFallbacks)
{
    struct Case {
        const char* rows;
        const char* translation;
        qint64 bookCount;
        qint64 verseCount;
    };
    // Of repeated keys the last row counts, even when it is NULL: A then NULL gives the fallback
    // "CUV", not A. A number must be the whole value: "x66" and " 66" give 0, while "+12" and "-3"
    // are read. 9223372036854775808 is one more than a qint64 holds and gives 0; the smallest
    // qint64 still fits.
    const Case cases[] = {
        {"('book_count','66')", "CUV", 66, 0},
        {"('translation','A'),('translation','B'),('book_count','x66'),('verse_count','+12')", "B", 0, 12},
        {"('translation','A'),('translation',NULL),('book_count',' 66'),('verse_count','-3')", "CUV", 0, -3},
        {"('verse_count','9223372036854775808'),('book_count','-9223372036854775808')", "CUV",
         std::numeric_limits<qint64>::min(), 0},
    };
    for (const Case& c : cases) {
        // The table is rebuilt without a unique key and with a nullable value column, so that
        // repeated keys and NULL can be stored at all.
        FixtureBible::exec(path, QStringLiteral("DROP TABLE meta; CREATE TABLE meta (key TEXT NOT NULL, value TEXT);"
                                                "INSERT INTO meta VALUES %1").arg(QLatin1String(c.rows)));
        auto db = open();
        EXPECT_EQ(db->translation(), QString::fromUtf8(c.translation)) << c.rows;
        EXPECT_EQ(db->bookCount(), c.bookCount) << c.rows;
        EXPECT_EQ(db->verseCount(), c.verseCount) << c.rows;
    }
}

// Names as a list shows them, whatever a file holds: one line, not endless.
TEST_F(BibleDatabaseTest, NamesAreOneLineAndBounded)
{
    const QString huge = QString(u'Б').repeated(2'000'000);
    // A run of white space becomes one space, so a tab followed by a space leaves one. The
    // ellipsis counts towards the limit: the short name of 19 letters is cut to 15 plus "…", 16 in
    // all. Line separators and control characters at the ends vanish, and without a short name the
    // translation's name stands in.
    const struct {
        QString translation;
        QString shortName;
        QString shownName;
        QString shownShort;
    } cases[] = {
        {"Мій\nпереклад\t 2", "М\rП", "Мій переклад 2", "М П"},
        {huge, "ДОВГАСКОРОЧЕНАНАЗВА", QString(u'Б').repeated(BibleDatabase::maxNameCharacters - 1) + "…",
         "ДОВГАСКОРОЧЕНАН…"},
        {" \u2028Назва\u0007 ", "", "Назва", "Назва"},
    };
    for (const auto& each : cases) {
        FixtureBible::exec(path, "DELETE FROM meta WHERE key IN ('translation', 'short_name')");
        // Doubles single quotes, because the text is pasted into an SQL string literal. The
        // parameter is a copy, so the table of cases is not changed.
        auto bind = [](QString text) { return text.replace("'", "''"); };
        FixtureBible::exec(path, QStringLiteral("INSERT INTO meta VALUES ('translation', '%1')").arg(bind(each.translation)));
        // An empty short name means no row at all, which is the case where the full name is used.
        if (!each.shortName.isEmpty())
            FixtureBible::exec(path, QStringLiteral("INSERT INTO meta VALUES ('short_name', '%1')").arg(bind(each.shortName)));
        auto db = open();
        EXPECT_EQ(db->translation(), each.shownName) << qPrintable(each.translation.left(20));
        EXPECT_EQ(db->shortName(), each.shownShort) << qPrintable(each.shortName);
    }
}

TEST_F(BibleDatabaseTest, ChaptersAndRanges)
{
    auto db = open();
    const Result<Verses> psalm = db->chapter("PSA", 23);
    EXPECT_EQ(numbers(psalm), (QList<qint64>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(psalm.value().first().bookName, "Псалми");
    EXPECT_EQ(psalm.value().first().bookNumber, 19);
    EXPECT_EQ(numbers(db->verses("JHN", 3, 2, 4)), (QList<qint64>{2, 3, 4}));
    EXPECT_EQ(numbers(db->verses("JHN", 3, 4, 9)), (QList<qint64>{4, 5})) << "runs past the last verse";
    // A reversed range is a successful read with no rows, not an error, and so is a chapter the
    // file does not have.
    EXPECT_EQ(numbers(db->verses("JHN", 3, 4, 2)), QList<qint64>{}) << "from after to";
    EXPECT_EQ(numbers(db->chapter("JHN", 4)), QList<qint64>{});
}

// A file with a chapter of a million verses (damaged, or made to hurt) is read no
// further than any real chapter goes.
TEST_F(BibleDatabaseTest, NoChapterIsReadPastTheLongestThereIs)
{
    // Adds verses 7 to 5000 to a chapter that ended at 5.
    FixtureBible::exec(path, "WITH RECURSIVE n(v) AS (SELECT 7 UNION ALL SELECT v + 1 FROM n WHERE v < 5000) "
                             "INSERT INTO verses (book_number, book_code, book_name, chapter, verse, text) "
                             "SELECT 43, 'JHN', 'Івана', 3, v, 'слово' FROM n");
    auto db = open();
    // There is no verse 6, so a result of exactly maxVerseNumber rows shows that the limit counts
    // rows, not verse numbers. The range asked for is far wider, so the limit and not the caller
    // ends the read.
    ASSERT_EQ(db->verses("JHN", 3, 1, 1'000'000).value().size(), BibleDatabase::maxVerseNumber);
    EXPECT_EQ(db->chapter("JHN", 3).value().size(), BibleDatabase::maxVerseNumber);
    EXPECT_EQ(numbers(db->verses("JHN", 3, 2, 4)), (QList<qint64>{2, 3, 4})) << "a real stretch as before";

    // Nor a verse past the longest there is.
    FixtureBible::exec(path, "UPDATE verses SET text = printf('%.*c', 1000000, 'x') WHERE book_code = 'JHN' AND verse = 9");
    // An overlong verse is cut to the limit and still returned; it does not fail the read. The
    // text was changed while db was open, and the read sees the new one.
    EXPECT_EQ(db->verses("JHN", 3, 9, 9).value().first().text.size(), BibleDatabase::maxVerseCharacters);
}

TEST_F(BibleDatabaseTest, FullTextSearchesAndCounts)
{
    auto db = open();
    // The second argument turns on prefix matching and the third limits the rows, with -1 for no
    // limit. The exact word is found in two verses, its prefix in a third, and a limit of 2 keeps
    // the first two in canonical order.
    EXPECT_EQ(numbers(db->fullTextSearchAllTerms({"любов"}, false, -1)), (QList<qint64>{3, 2}))
        << "canonical order: Genesis before John";
    EXPECT_EQ(numbers(db->fullTextSearchAllTerms({"любов"}, true, -1)), (QList<qint64>{3, 2, 4}));
    EXPECT_EQ(numbers(db->fullTextSearchAllTerms({"любов"}, true, 2)), (QList<qint64>{3, 2}));
    // A phrase needs its words side by side in the given order, so the same verse is not found for
    // "любов", "бог".
    EXPECT_EQ(numbers(db->fullTextSearchPhrase({"бог", "є", "любов"}, false, -1)), (QList<qint64>{2}));
    EXPECT_EQ(numbers(db->fullTextSearchPhrase({"любов", "бог"}, false, -1)), QList<qint64>{});
    EXPECT_EQ(numbers(db->fullTextSearchPhrase({"любов"}, false, -1)), QList<qint64>{}) << "a phrase needs two terms";
    EXPECT_EQ(numbers(db->fullTextSearchAllTerms({}, false, -1)), QList<qint64>{});
    EXPECT_EQ(numbers(db->fullTextSearchAllTerms({"обявлення"}, false, -1)), (QList<qint64>{5}));

    // Counting and searching differ for a single term: the phrase search above returns nothing for
    // it, while the count treats it as a plain word and gives 2. The last argument asks for a
    // phrase, the one before it for prefixes.
    EXPECT_EQ(db->fullTextCount({"любов"}, false, true).value(), 2) << "one term counts even as a phrase";
    EXPECT_EQ(db->fullTextCount({"любов"}, true, false).value(), 3);
    // No terms give a count of 0, not an error from an empty match expression.
    EXPECT_EQ(db->fullTextCount({}, true, false).value(), 0);
    EXPECT_EQ(db->fullTextCount({"є", "любов"}, false, true).value(), 1);
}

TEST_F(BibleDatabaseTest, SearchesReadTheIndexInItsOwnOrderOnlyWhereTheFileSaysItIsCanonical)
{
    // Verse numbers alone could hide a wrong order, so book and chapter are included.
    auto places = [](const Result<Verses>& read) {
        QStringList result;
        for (const VerseRecord& v : read.value())
            result.append(QStringLiteral("%1.%2.%3").arg(v.bookCode).arg(v.chapter).arg(v.verse));
        return result;
    };
    const QStringList canonical{"GEN.1.3", "JHN.3.2", "1CO.13.4"};

    // The writer numbers and indexes verses canonically whatever order it is given them in.
    QList<BibleTsv::Row> reversed = FixtureBible::rows();
    // Rows handed over backwards must give the same file order, so a correct result cannot come
    // from the order of the input.
    std::reverse(reversed.begin(), reversed.end());
    const QString fromReversed = dir.filePath("reversed.db");
    BibleDbWriter::write(fromReversed, reversed, "Вигаданий переклад");
    for (const QString& file : {path, fromReversed}) {
        auto db = std::move(BibleDatabase::open(file)).value();
        EXPECT_TRUE(db->facts().indexInCanonicalOrder) << qPrintable(file);
        EXPECT_EQ(places(db->fullTextSearchAllTerms({"любов"}, true, -1)), canonical) << qPrintable(file);
        // The limit must take the first places of the canonical order, so ordering has to come
        // before cutting.
        EXPECT_EQ(places(db->fullTextSearchAllTerms({"любов"}, true, 2)), canonical.mid(0, 2)) << qPrintable(file);
    }

    // A file that does not say so is sorted: here its index order is made uncanonical
    // (two verses that both hold the word trade places) and the mark is gone.
    FixtureBible::exec(path, "CREATE TEMP TABLE ids AS SELECT"
                             " (SELECT id FROM verses WHERE book_code = 'GEN' AND chapter = 1 AND verse = 3) AS g,"
                             " (SELECT id FROM verses WHERE book_code = 'JHN' AND chapter = 3 AND verse = 2) AS j;"
                             "UPDATE verses SET id = -1 WHERE id = (SELECT g FROM ids);"
                             "UPDATE verses SET id = (SELECT g FROM ids) WHERE id = (SELECT j FROM ids);"
                             "UPDATE verses SET id = (SELECT j FROM ids) WHERE id = -1;"
                             "DELETE FROM meta WHERE key = 'index_order'");
    {
        // The swap parks one verse at id -1, because otherwise both rows would share an id halfway
        // and could not be told apart. This connection closes at the end of the block, before the
        // file is opened for the real check.
        SQLite::Database check(path.toStdString(), SQLite::OPEN_READONLY);
        const auto idOf = [&](const char* where) { return check.execAndGet(std::string("SELECT id FROM verses WHERE ") + where).getInt64(); };
        // Makes sure the swap took hold: Genesis now has the greater id, so reading by id alone
        // would list John first and the sorting below is truly tested.
        ASSERT_GT(idOf("book_code = 'GEN' AND chapter = 1 AND verse = 3"), idOf("book_code = 'JHN' AND chapter = 3 AND verse = 2"));
    }
    auto unmarked = open();
    EXPECT_FALSE(unmarked->facts().indexInCanonicalOrder);
    EXPECT_EQ(places(unmarked->fullTextSearchAllTerms({"любов"}, false, -1)), canonical.mid(0, 2));
    // With a limit of 1 the sort must still see both matches; cutting first would return JHN.3.2.
    EXPECT_EQ(places(unmarked->fullTextSearchAllTerms({"любов"}, false, 1)), canonical.mid(0, 1));
}

TEST(BibleDatabaseStop, EndsTheCallingThreadsStatementsOnly)
{
    // A list long enough for a statement to take many steps: 400 invented verses with the word.
    QTemporaryDir dir;
    const QString path = dir.filePath("long.db");
    QList<BibleTsv::Row> rows;
    for (qint64 verse = 1; verse <= 400; ++verse)
        rows.append(BibleTsv::Row{1, "GEN", "Буття", 1, verse, QStringLiteral("Слово %1 про любов і мир.").arg(verse)});
    BibleDbWriter::write(path, rows, "Вигаданий переклад");
    auto db = std::move(BibleDatabase::open(path)).value();
    // Gives -1 for a failed read, so that a stopped query cannot be mistaken for one that found
    // nothing.
    auto count = [](const Result<Verses>& read) { return read.ok() ? read.value().size() : -1; };

    // The stop function belongs to the thread that sets it. It says yes at once, so the searches
    // of this thread fail and hand over no partial list.
    db->setStop([] { return true; });
    EXPECT_EQ(count(db->fullTextSearchAllTerms({"любов"}, false, -1)), -1) << "the stopping thread's read fails";
    EXPECT_FALSE(db->fullTextCount({"любов"}, false, false).ok());

    // Another thread's statements run on, on the same connection.
    qsizetype other = 0;
    // Joined straight away, so the result is written before it is read, while this thread's stop
    // is still in force.
    std::thread([&] { other = count(db->fullTextSearchAllTerms({"любов"}, false, -1)); }).join();
    EXPECT_EQ(other, 400);

    // A stop that does not say so, or none: every read as before.
    db->setStop([] { return false; });
    // The connection stays usable after a stopped statement, and an empty function in place of a
    // stop works like one that says no.
    EXPECT_EQ(count(db->fullTextSearchAllTerms({"любов"}, false, -1)), 400);
    db->setStop({});
    EXPECT_EQ(count(db->fullTextSearchAllTerms({"любов"}, false, -1)), 400);
    EXPECT_EQ(db->fullTextCount({"любов"}, false, false).value(), 400);
}

TEST(BibleDatabaseMatchExpressions, TermsAndJoins)
{
    // The prefix star needs more than two letters: "бог" gets it, "бо" and "є" do not, even when
    // prefixes are asked for. Double quotes are removed from a term, since one inside would end
    // the quoted string early. In FTS5 a plus joins strings into one phrase, and a space between
    // strings means that all must match.
    EXPECT_EQ(BibleDatabase::ftsTerm("бог", true), "\"бог\"*");
    EXPECT_EQ(BibleDatabase::ftsTerm("бо", true), "\"бо\"");
    EXPECT_EQ(BibleDatabase::ftsTerm("бог", false), "\"бог\"");
    EXPECT_EQ(BibleDatabase::ftsTerm("б\"ог", false), "\"бог\"");
    EXPECT_EQ(BibleDatabase::phraseMatchQuery({"бог", "є", "любов"}, true), "\"бог\"* + \"є\" + \"любов\"*");
    EXPECT_EQ(BibleDatabase::allTermsMatchQuery({"бог", "є", "любов"}, true), "\"бог\"* \"є\" \"любов\"*");
    EXPECT_EQ(BibleDatabase::allTermsMatchQuery({"бог", "є", "любов"}, false), "\"бог\" \"є\" \"любов\"");
}

TEST_F(BibleDatabaseTest, RowsThatDoNotDecodeFailTheQuery)
{
    // Each statement spoils one column of the same verse: a missing value, text where a number
    // belongs, bytes that are not text, and a fraction. The 1.5 must be refused, not rounded.
    const char* damage[] = {
        "UPDATE verses SET chapter = NULL WHERE book_code = 'PSA' AND verse = 1",
        "UPDATE verses SET verse = 'один' WHERE book_code = 'PSA' AND verse = 1",
        "UPDATE verses SET book_name = NULL WHERE book_code = 'PSA' AND verse = 1",
        "UPDATE verses SET text = X'FFFE' WHERE book_code = 'PSA' AND verse = 1",
        "UPDATE verses SET book_number = 1.5 WHERE book_code = 'PSA' AND verse = 1",
    };
    for (const char* sql : damage) {
        // A new folder and file for each case keep the damage from adding up. The folder is
        // declared before db, so the database is closed before its file is deleted.
        const QTemporaryDir fresh;
        path = FixtureBible::write(fresh);
        // A copy of the table without its NOT NULL constraints, so the damage can be stored.
        FixtureBible::exec(path, "CREATE TABLE loose AS SELECT * FROM verses; DROP TABLE verses;"
                                 "ALTER TABLE loose RENAME TO verses");
        FixtureBible::exec(path, QString::fromUtf8(sql));
        auto db = open();
        // Found through the index, so no WHERE clause on the damaged column hides the row.
        const Result<Verses> read = db->fullTextSearchAllTerms({"пастуха"}, false, -1);
        EXPECT_FALSE(read.ok()) << sql;
        if (!read.ok()) {
            // One row that cannot be decoded fails the whole search instead of being left out, and
            // the kind of error tells this apart from other failures.
            EXPECT_EQ(read.error().kind, DatabaseError::Kind::Decoding) << sql;
        }
    }
}

TEST_F(BibleDatabaseTest, DamagedOrMissingFiles)
{
    Result<std::unique_ptr<BibleDatabase>> missing = BibleDatabase::open(dir.filePath("nothing.db"));
    ASSERT_FALSE(missing.ok());
    EXPECT_FALSE(QFile::exists(dir.filePath("nothing.db"))) << "opening never creates the file";

    QFile garbage(dir.filePath("garbage.db"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // These bytes have no SQLite header. SQLite itself may notice that only at the first read, so
    // open() has to read something to report it here.
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    EXPECT_FALSE(BibleDatabase::open(garbage.fileName()).ok());

    // A missing search index does not keep the file from opening: chapters can still be read,
    // while searches and counts report an error.
    FixtureBible::exec(path, "DROP TABLE verses_fts");
    auto db = open();
    EXPECT_TRUE(db->chapter("PSA", 23).ok());
    EXPECT_FALSE(db->fullTextSearchAllTerms({"любов"}, false, -1).ok());
    EXPECT_FALSE(db->fullTextCount({"любов"}, false, false).ok());
}

TEST_F(BibleDatabaseTest, OpensReadOnly)
{
    auto db = open();
    // The bytes are taken after opening, so the comparison below covers the reads. The lambda's
    // own scope closes the file before they start.
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    db->chapter("PSA", 23);
    db->fullTextSearchAllTerms({"любов"}, true, -1);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
    EXPECT_FALSE(QFile::exists(path + "-journal"));
}

// A file shaped as a trap is refused at once, with a reason: an object the program
// reads that is a view (a recursive one never ends and eats memory), or a meta table
// without its columns. Opening never takes long, whatever the file holds.
TEST_F(BibleDatabaseTest, AFileThatIsNotShapedAsATranslationIsRefusedAtOnce)
{
    const struct {
        const char* name;
        const char* sql;
        const char* said;
    } cases[] = {
        {"meta as a recursive view",
         "DROP TABLE meta; CREATE VIEW meta(key, value) AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
         "SELECT 'k' || n, randomblob(1000) FROM r",
         "«meta» у файлі — не таблиця (view)"},
        {"verses as a view", "ALTER TABLE verses RENAME TO v2; CREATE VIEW verses AS SELECT * FROM v2", "«verses» у файлі — не таблиця (view)"},
        {"meta without its columns", "DROP TABLE meta; CREATE TABLE meta (a, b)", "не має стовпців key і value"},
    };
    for (const auto& c : cases) {
        // The position in the array names the file, 0.db to 2.db, so each case damages its own
        // copy. The subtraction works because c is a reference to the array element, not a copy.
        const QString file = FixtureBible::write(dir, QStringLiteral("%1.db").arg(&c - cases));
        FixtureBible::exec(file, c.sql);
        QElapsedTimer timer;
        timer.start();
        // open() must check the shape before it reads rows: the recursive view in the first case
        // never runs out of them.
        const Result<std::unique_ptr<BibleDatabase>> db = BibleDatabase::open(file);
        EXPECT_LT(timer.elapsed(), 3000) << c.name;
        ASSERT_FALSE(db.ok()) << c.name;
        // The reason must name the object at fault and, for a view, what was found in place of a
        // table.
        EXPECT_TRUE(db.error().message.contains(QString::fromUtf8(c.said))) << c.name << ": " << qPrintable(db.error().message);
    }
}

// A translation of the user's may change under the program: cut short while in use, it
// fails the reads that reach past its end (it is not mapped into memory, where a read
// past the end would kill the program).
TEST_F(BibleDatabaseTest, AFileCutShortWhileInUseFailsItsReadsAndKillsNothing)
{
    // Bigger than a page cache holds, so the reads after the cut go to the file.
    QList<BibleTsv::Row> rows;
    // Each verse has 400 Cyrillic letters of two bytes in UTF-8, so the text alone comes to about
    // 2.4 MB. The number at the end makes every verse different.
    for (int verse = 1; verse <= 3000; ++verse)
        rows.append({19, "PSA", "Псалми", 119, verse, QString(400, u'а') + QString::number(verse)});
    const QString large = dir.filePath("large.db");
    BibleDbWriter::write(large, rows, "Великий");
    const Result<std::unique_ptr<BibleDatabase>> db = BibleDatabase::open(large);
    ASSERT_TRUE(db.ok()) << qPrintable(db.error().message);
    // The same read succeeds before the cut, so its failure afterwards can be put down to the
    // shortened file.
    ASSERT_TRUE(db.value()->chapter("PSA", 119).ok());
    // Shortens the file in place. Replacing it with a shorter one would leave the open connection
    // reading the old file, and nothing would fail.
    ASSERT_EQ(::truncate(QFile::encodeName(large).constData(), 8192), 0);
    const Result<Verses> after = db.value()->chapter("PSA", 119);
    EXPECT_FALSE(after.ok()) << "the read fails; the process lives on";
}
