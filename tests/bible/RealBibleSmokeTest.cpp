// A few checks on the bible.db the build made from the shipped verse text.

#include "BibleSearchService.h"
#include "BibleSource.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Expected verse text comes from the TSV source, so the tests compare the built database with its
// input and not with a copy typed here.
QString sourceText(const char* code, int chapter, int verse)
{
    return sourceVerse(QStringLiteral(LAMPSTRIDE_BIBLE_TSV), code, chapter, verse);
}

class RealBible : public ::testing::Test {
protected:
    // Runs once for the whole suite, so its tests share one open database and must leave it usable
    // for each other.
    static void SetUpTestSuite()
    {
        auto opened = BibleDatabase::open(QStringLiteral(LAMPSTRIDE_BIBLE_DB));
        ASSERT_TRUE(opened.ok());
        // Ownership passes to the raw static pointer here; TearDownTestSuite deletes it.
        database = std::move(opened).value().release();
    }
    static void TearDownTestSuite() { delete database; }
    static BibleDatabase* database;
};
// Starts null, so the delete at teardown is harmless when opening failed.
BibleDatabase* RealBible::database = nullptr;

}  // namespace

TEST_F(RealBible, MetaFacts)
{
    EXPECT_EQ(database->translation(), "Переклад Івана Огієнка");
    EXPECT_EQ(database->bookCount(), 66);
    EXPECT_EQ(database->verseCount(), 31102);
}

TEST_F(RealBible, SmokeQueries)
{
    const BibleSearchService service(database);

    const SearchOutcome john = service.search(u"ів 3:16");
    ASSERT_TRUE(john.is<SearchOutcome::Results>());
    const SearchResultItem& verse = john.as<SearchOutcome::Results>()->items.first();
    EXPECT_EQ(verse.displayReference(), "Івана 3:16");
    EXPECT_EQ(verse.previewText(), sourceText("JHN", 3, 16));
    // Without this, two empty strings would satisfy the comparison above.
    EXPECT_FALSE(verse.previewText().isEmpty());

    // A chapter with no verse comes back as one item holding all its verses, not as six items.
    const SearchOutcome psalm = service.search(u"пс 23");
    ASSERT_TRUE(psalm.is<SearchOutcome::Results>());
    ASSERT_EQ(psalm.as<SearchOutcome::Results>()->items.size(), 1);
    EXPECT_TRUE(psalm.as<SearchOutcome::Results>()->items.first().isWholeChapter);
    EXPECT_EQ(psalm.as<SearchOutcome::Results>()->items.first().verses.size(), 6);

    // Verse 24 exists where Malachi has three chapters; Bibles that divide it into four number the
    // same verse 4:6.
    const SearchOutcome malachi = service.search(u"мал 3:24");
    ASSERT_TRUE(malachi.is<SearchOutcome::Results>());
    EXPECT_EQ(malachi.as<SearchOutcome::Results>()->items.first().previewText(), sourceText("MAL", 3, 24));

    // John has 21 chapters, so a missing one must give a message and not an empty result list. The
    // outer parentheses keep the macro from splitting the braces at their comma.
    EXPECT_EQ(service.search(u"ів 22"), (SearchOutcome{SearchOutcome::Message{"Вірш не знайдено", std::nullopt}}));

    const SearchOutcome love = service.search(u"любов");
    ASSERT_TRUE(love.is<SearchOutcome::Results>());
    // The separate count has to equal the number of items; a missing count becomes 0 and fails, as
    // the search did find verses.
    EXPECT_EQ(service.wordMatchCount(u"любов").value_or(0), love.as<SearchOutcome::Results>()->items.size());
}

// What this process holds of the shipped file's memory map, read from the kernel.
qint64 residentKiBOfMappedBible()
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    smaps.open(QIODevice::ReadOnly);
    qint64 total = 0;
    // Set by a mapping's own line and kept for the figures below it, until the next mapping's line
    // sets it again.
    bool inBible = false;
    // Files under /proc report a size of 0, so the text is read whole and then split. For "Rss: 12
    // kB" the part after the colon is trimmed and cut at the space, which adds 12.
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        // A mapping's own line ("7f…-7f… r--s … /path"), then its figures ("Rss: 12 kB").
        const QByteArray first = line.left(line.indexOf(' '));
        if (!first.endsWith(':'))
            inBible = line.endsWith("/bible.db");
        else if (inBible && first == "Rss:")
            total += line.mid(4).trimmed().split(' ').value(0).toLongLong();
    }
    // The sum over all mappings of the file; 0 means that none of its pages are resident.
    return total;
}

// The pages a search read from the mapped file stop counting as the program's memory
// once it hands memory back; the next search reads them again, and finds the same.
TEST_F(RealBible, MemoryHandedBackLeavesTheSearchesAsTheyWere)
{
    const BibleSearchService service(database);
    const SearchOutcome before = service.search(u"любов");
    // Shows that over 1 MiB was resident first, so the zero after the release means something.
    ASSERT_GT(residentKiBOfMappedBible(), 1024) << "the search read the file through its memory map";
    database->releaseMemory();
    EXPECT_EQ(residentKiBOfMappedBible(), 0);
    EXPECT_EQ(service.search(u"любов"), before);
    EXPECT_GT(residentKiBOfMappedBible(), 0);
}

TEST(RealBibleCli, TextOfTwoNumberedVersesOnOneLine)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An empty configuration directory keeps the user's own settings out of the output. It is
    // declared before the process, so it is removed only after the process object is gone.
    const QTemporaryDir config;
    env.insert("XDG_CONFIG_HOME", config.path());
    QProcess cli;
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(LAMPSTRIDE_BIN_DIR "/lampstride-cli"),
              {"--db", LAMPSTRIDE_BIBLE_DB, "text", "ів 3:16-17", "--numbers", "--style", "singleLine", "--reference", "before"});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 0);
    // The query has a hyphen but the printed reference an en dash. Passing both verses in one arg
    // call keeps a percent sign in the first from being taken for a placeholder.
    const QString expected = QStringLiteral("Івана 3:16–17\n\n16. %1 17. %2").arg(sourceText("JHN", 3, 16), sourceText("JHN", 3, 17));
    EXPECT_EQ(QString::fromUtf8(cli.readAllStandardOutput()), expected);
}
