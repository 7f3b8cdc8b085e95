/*
 * Runs TipDemo's four scripts on a virtual clock and checks the texts it shows against the built
 * Bible database. Each script test starts a demonstration through the fixture, advances the
 * scheduler by hand and reads the state at chosen moments or on the changed signal. Times are
 * milliseconds since the start, so altering one delay in a script shifts expectations in several
 * tests. The last test needs no clock: it looks up the verses that the shown lines claim to quote.
 */
#include "TipDemo.h"

#include "BibleSearchService.h"

#include "FakePlatform.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

// A demonstration with a record of every state it showed, at virtual times.
class TipDemoTest : public ::testing::Test {
protected:
    // The start time is taken and the finished handler connected before run(), so nothing the
    // script does is missed, and times count from zero even when an earlier script has already
    // moved the shared scheduler on.
    std::unique_ptr<TipDemo> start(TipDemo::Kind kind)
    {
        auto demo = std::make_unique<TipDemo>(kind, scheduler);
        QObject::connect(demo.get(), &TipDemo::finished, demo.get(), [this] { finishedAt << elapsed(); });
        begin = scheduler.now();
        demo->run();
        return demo;
    }
    qint64 elapsed() const { return (scheduler.now() - begin).count(); }
    void advance(int ms) { scheduler.advance(std::chrono::milliseconds(ms)); }

    FakeScheduler scheduler;
    std::chrono::milliseconds begin{};
    QList<qint64> finishedAt;
};

TEST_F(TipDemoTest, EachScriptRunsItsLengthAndFinishesOnce)
{
    const std::pair<TipDemo::Kind, qint64> lengths[] = {
        // 600 + 7 × 90 typing "пастир" + 3 × 900 + 1600
        {TipDemo::Search, 5530},
        // 1100 + 120 + 1100 + 2 × (120 + 750) + 120 + 250 + 2400
        {TipDemo::Chapter, 6830},
        // 800 + 700 + 350 + 400 + 13 × 80 typing "1 Кор 13:4-7" + 900 + 6 × 280 + 2200
        {TipDemo::Numbers, 8070},
        // 800 + 120 + 2 × (800 + 120) + 800 + 120 + 1400
        {TipDemo::History, 5080},
    };
    for (const auto& [kind, length] : lengths) {
        finishedAt.clear();
        auto demo = start(kind);
        // Far beyond the longest script (8070), so a second finish would appear as a second entry
        // and fail the comparison.
        advance(20000);
        EXPECT_EQ(finishedAt, QList<qint64>{length}) << kind;
    }
}

TEST_F(TipDemoTest, TypingShowsOneMoreCharacterEachRound)
{
    auto demo = start(TipDemo::Search);
    QStringList shown;
    QList<qint64> at;
    QObject::connect(demo.get(), &TipDemo::changed, demo.get(), [&] {
        shown << demo->query();
        at << elapsed();
    });
    // The query is shown empty at 600, then six letters follow 90 ms apart, so the word is whole
    // at 600 + 6 × 90 = 1140.
    advance(600 + 6 * 90);
    EXPECT_EQ(shown, (QStringList{"", "п", "па", "пас", "паст", "пасти", "пастир"}));
    EXPECT_EQ(at, (QList<qint64>{600, 690, 780, 870, 960, 1050, 1140}));
    advance(90);
    EXPECT_EQ(demo->count(), demo->resultCount()) << "the results arrive one delay after the whole word";
    EXPECT_EQ(demo->rows().size(), 3);
}

TEST_F(TipDemoTest, SearchShowsNoNumberUntilTheResultsArriveThenMovesTheCursor)
{
    auto demo = start(TipDemo::Search);
    // One millisecond before the results are due at 600 + 7 × 90 = 1230; the count stays -1 until
    // then.
    advance(1229);
    EXPECT_EQ(demo->query(), "пастир");
    EXPECT_EQ(demo->count(), -1);
    EXPECT_TRUE(demo->rows().isEmpty());
    advance(1);
    EXPECT_EQ(demo->count(), demo->resultCount());
    QList<int> cursor;
    for (int i = 0; i < 3; ++i) {
        advance(900);
        cursor << demo->selected();
    }
    // With three rows, the third move wraps from row 2 back to row 0.
    EXPECT_EQ(cursor, (QList<int>{1, 2, 0}));
}

TEST_F(TipDemoTest, ATabClickMidScriptNeverFinishes)
{
    for (TipDemo::Kind kind : {TipDemo::Search, TipDemo::Chapter, TipDemo::Numbers, TipDemo::History}) {
        finishedAt.clear();
        {
            auto demo = start(kind);
            advance(1500);
        }  // the tab changed: the demonstration is gone
        // The demonstration was destroyed at 1500, before even the shortest script (5080) could
        // finish. This gives any step it left behind the time to run.
        advance(20000);
        EXPECT_TRUE(finishedAt.isEmpty()) << kind;
        EXPECT_EQ(scheduler.pendingCount(), 0u) << kind;
    }
    // Cancelled while typing.
    auto demo = start(TipDemo::Search);
    // Falls between the first letter at 690 and the second at 780, so the query must stay at one
    // letter after the cancel.
    advance(700);
    demo->cancel();
    const QString typed = demo->query();
    advance(20000);
    EXPECT_EQ(demo->query(), typed);
    EXPECT_TRUE(finishedAt.isEmpty());
}

TEST_F(TipDemoTest, ChapterSelectsThreeVersesThenInsertsThem)
{
    auto demo = start(TipDemo::Chapter);
    QStringList badges;
    // Notes the badge at every change signalled while a key is down, so the list checks the order
    // of the keys and also that each press signals only once.
    QObject::connect(demo.get(), &TipDemo::changed, demo.get(), [&] {
        if (demo->pressed())
            badges << demo->badge();
    });
    advance(1100);
    EXPECT_TRUE(demo->pressed());
    advance(120);
    EXPECT_FALSE(demo->pressed());
    EXPECT_TRUE(demo->inChapter());
    advance(20000);
    EXPECT_EQ(badges, (QStringList{"→", "Shift ↓", "Shift ↓", "↩"}));
    // Anchor and cursor count rows from zero: rows 0 to 2 are the verses that the inserted
    // reference calls 1–3.
    EXPECT_EQ(demo->anchor(), 0);
    EXPECT_EQ(demo->cursor(), 2);
    EXPECT_TRUE(demo->inserted());
    EXPECT_EQ(demo->chapterDocument().last(), "Псалми 23:1–3");
}

TEST_F(TipDemoTest, NumbersShowTheDigitOnlyAsTheMenuCloses)
{
    auto demo = start(TipDemo::Numbers);
    // Gathered with |= over all changes, so a single moment with both digit and menu on show fails
    // the test, even one that falls between the checks below.
    bool digitWithMenuOpen = false;
    QObject::connect(demo.get(), &TipDemo::changed, demo.get(),
                     [&] { digitWithMenuOpen |= demo->digit() && demo->popover(); });
    advance(800);
    EXPECT_TRUE(demo->popover());
    advance(700);
    EXPECT_TRUE(demo->popoverHighlight());
    EXPECT_FALSE(demo->digit());
    advance(350);
    EXPECT_FALSE(demo->popover());
    EXPECT_TRUE(demo->digit());
    advance(20000);
    EXPECT_FALSE(digitWithMenuOpen);
    EXPECT_EQ(demo->query(), "1 Кор 13:4-7");
    EXPECT_EQ(demo->docLines(), demo->numbersLines());
}

TEST_F(TipDemoTest, HistoryPressesDownThreeTimesThenCopies)
{
    auto demo = start(TipDemo::History);
    QStringList badges;
    QList<int> selected;
    QObject::connect(demo.get(), &TipDemo::changed, demo.get(), [&] {
        if (demo->pressed())
            badges << demo->badge();
        // Changes that leave the row alone, such as a key going up, add nothing, so the list reads
        // as the path of the selection.
        if (selected.isEmpty() || selected.last() != demo->selected())
            selected << demo->selected();
    });
    advance(20000);
    EXPECT_EQ(badges, (QStringList{"↓", "↓", "↓", "Ctrl+C"}));
    EXPECT_EQ(selected, (QList<int>{0, 1, 2}));
    EXPECT_EQ(demo->rows().size(), 3);
}

// The tour shows the Bible's own words: each line stands at the start of the verse it
// names, the count is what the panel finds for the word, and a Bible without those
// verses gets the invented lines, which pass for no translation.
TEST(TipDemoTexts, AreTheBibleInUse)
{
    auto opened = BibleDatabase::open(QStringLiteral(LAMPSTRIDE_BIN_DIR "/bible.db"));
    ASSERT_TRUE(opened) << "the shipped Bible is built";
    BibleDatabase& bible = *opened.value();
    BibleSearchService search(&bible);
    const TipDemoTexts texts = TipDemoTexts::from(search);

    // Drops the bold tags and one closing ellipsis, then asks whether the verse begins with the
    // rest. Every string starts with an empty one, so without the isEmpty() check a blank line
    // would pass.
    const auto startsVerse = [&](QString shown, const char* code, qint64 chapter, qint64 verse) {
        shown.remove(QRegularExpression(QStringLiteral("</?b>")));
        if (shown.endsWith(u'…'))
            shown.chop(1);
        const Result<Verses> found = bible.verses(QLatin1String(code), chapter, verse, verse);
        return found && !found.value().isEmpty() && !shown.isEmpty() && found.value().first().text.startsWith(shown);
    };
    ASSERT_EQ(texts.searchResults.size(), 3);
    const std::tuple<const char*, qint64, qint64> rows[] = {{"PSA", 23, 1}, {"ISA", 40, 11}, {"JHN", 10, 11}};
    for (int i = 0; i < 3; ++i) {
        const auto& [code, chapter, verse] = rows[i];
        const QString preview = texts.searchResults[i].toMap().value("preview").toString();
        EXPECT_TRUE(startsVerse(preview, code, chapter, verse)) << qPrintable(preview);
        EXPECT_TRUE(preview.contains("<b>")) << "the word found is marked";
    }
    EXPECT_EQ(texts.searchCount, search.wordMatchCount(u"пастир").value_or(-1));
    ASSERT_EQ(texts.chapterVerses.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(startsVerse(texts.chapterVerses[i], "PSA", 23, i + 1)) << qPrintable(texts.chapterVerses[i]);
    ASSERT_EQ(texts.numbersLines.size(), 6);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(startsVerse(texts.numbersLines[i].section(u' ', 1), "1CO", 13, i + 4)) << qPrintable(texts.numbersLines[i]);
    EXPECT_EQ(texts.numbersLines.last(), "1 Коринтян 13:4–7");

    const TipDemoTexts none = TipDemoTexts::from(BibleSearchService(nullptr));
    EXPECT_EQ(none.searchResults, TipDemoTexts::invented().searchResults);
    EXPECT_EQ(none.searchCount, 3);
}

}  // namespace
