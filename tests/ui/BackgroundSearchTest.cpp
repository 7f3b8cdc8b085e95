// The panel's searches on a thread of their own: the rows follow the last query typed,
// an answer overtaken by newer typing is never shown, a long list shows its first rows
// before the rest, and a key that acts on the rows right after typing acts on what was
// typed.

#include "BackgroundSearch.h"
#include "BibleReferenceReader.h"
#include "FixturePanelServices.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <chrono>
#include <mutex>

namespace {

struct BackgroundPanel {
    explicit BackgroundPanel(qint64 firstRows = BackgroundSearch::defaultFirstRows) : runner(fixture.search.get(), firstRows) {}

    FixturePanelServices fixture;
    BackgroundSearch runner;
    SearchPanelState state{[this] {
        SearchPanelServices services = fixture.panelServices();
        services.runner = &runner;
        return services;
    }()};

    // A query in the field, searched as it is set.
    void type(const QString& query) { state.setQuery(query); }

    // The first row's reference, as the panel shows it.
    QString firstReference() const
    {
        const auto* results = state.outcome().as<SearchOutcome::Results>();
        return results ? results->items.first().displayReference() : QString();
    }
};

}  // namespace

TEST(BackgroundSearch, TheRowsFollowTheLastQueryTyped)
{
    BackgroundPanel panel;
    // Typed a letter at a time, as fast as the events come: only the last query's
    // answer is shown, and the field never waited for a search.
    for (const char* typed : {"і", "ів", "ів ", "ів 3", "ів 3:", "ів 3:2"})
        panel.type(typed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.firstReference() == "Івана 3:2"; }, 3000))
        << qPrintable(panel.firstReference());
    QTest::qWait(100);
    EXPECT_EQ(panel.firstReference(), "Івана 3:2") << "no older answer arrives after it";
}

TEST(BackgroundSearch, KeysRightAfterTypingActOnWhatWasTyped)
{
    BackgroundPanel panel;
    panel.type("ів 3:1");
    panel.runner.settle();
    ASSERT_EQ(panel.firstReference(), "Івана 3:1");

    // Return before the search for the new query has answered: it waits for it.
    panel.type("ів 3:2");
    const std::optional<QString> inserted = panel.state.activateSelection();
    ASSERT_TRUE(inserted.has_value());
    EXPECT_TRUE(inserted->endsWith("(Івана 3:2)")) << qPrintable(*inserted);

    // ↓ likewise moves within the new rows.
    panel.type("любов");
    panel.state.moveSelection(1, false);
    EXPECT_EQ(panel.state.query(), "любов");
    EXPECT_EQ(panel.state.selectedIndex(), 1);
    EXPECT_TRUE(panel.state.resultCount().has_value()) << "the count comes with the rows";
}

TEST(BackgroundSearch, TheExactCountFollowsTheRows)
{
    BackgroundPanel panel;
    BackgroundPanel synchronous;  // the same query answered in one go, for comparison
    const QString query = "любов";
    synchronous.state.setQuery(query);
    synchronous.state.applyAnswer(SearchPanelState::answer(synchronous.fixture.search.get(), query, BibleReferenceReader::parse(query)));
    ASSERT_TRUE(synchronous.state.resultCount().has_value());

    panel.type(query);
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.state.resultCount().has_value(); }, 3000));
    EXPECT_EQ(panel.state.resultCount(), synchronous.state.resultCount());
    EXPECT_EQ(panel.state.rows().size(), synchronous.state.rows().size());

    // A count for a query no longer in the field changes nothing.
    panel.state.applyCount("віра", 99);
    EXPECT_EQ(panel.state.resultCount(), synchronous.state.resultCount());
}

TEST(BackgroundSearch, AnAnswerForAnotherQueryIsDropped)
{
    BackgroundPanel panel;
    panel.type("ів 3:1");
    panel.runner.settle();
    panel.state.applyAnswer(SearchPanelState::answer(panel.fixture.search.get(), "ів 3:2", BibleReferenceReader::parse(u"ів 3:2")));
    EXPECT_EQ(panel.firstReference(), "Івана 3:1");
}

TEST(BackgroundSearch, ALongListShowsItsFirstRowsThenTheRestThenTheCount)
{
    // The fixture's lists are short: here two rows count as a long list's first rows.
    BackgroundPanel panel(2);
    QStringList seen;
    QObject::connect(&panel.runner, &SearchRunner::answered, [&](const SearchAnswer& answer) {
        const auto* results = answer.outcome.as<SearchOutcome::Results>();
        seen.append(QStringLiteral("%1 rows%2").arg(results ? results->items.size() : 0).arg(answer.rowsFollow ? ", more follow" : ""));
    });
    panel.type("любов");  // GEN 1:3, JHN 3:2, then 1CO 13:4 through another form
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.state.resultCount().has_value(); }, 3000));
    EXPECT_EQ(seen.last(), "3 rows") << qPrintable(seen.join(" | "));
    EXPECT_LE(seen.size(), 2) << qPrintable(seen.join(" | "));
    if (seen.size() == 2) {  // (the drawing thread may take only the later answer)
        EXPECT_EQ(seen.first(), "2 rows, more follow");
    }
    EXPECT_EQ(panel.state.rows().size(), 3);
    EXPECT_EQ(panel.state.resultCount(), 3);

    // A short list comes whole, in one answer.
    seen.clear();
    panel.type("«світ»");
    panel.runner.settle();
    EXPECT_EQ(seen, QStringList{"1 rows"});
}

TEST(BackgroundSearch, TheRestOfAListKeepsTheSelectionAndThePlace)
{
    FixturePanelServices fixture;
    SearchPanelState state(fixture.panelServices());
    const QString query = "любов";
    const BibleSearchService::Beginning first = fixture.search->searchBeginning(query, 2);
    ASSERT_FALSE(first.isWhole);
    state.setQuery(query);
    state.applyAnswer(SearchAnswer{query, first.outcome, std::nullopt, true, true});
    state.select(1, false);
    ASSERT_EQ(state.rows().size(), 2);

    QSignalSpy reset(state.rowsModel(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(state.rowsModel(), &QAbstractItemModel::rowsInserted);
    state.applyAnswer(SearchAnswer{query, fixture.search->search(query), std::nullopt, true, false});
    EXPECT_EQ(state.rows().size(), 3);
    EXPECT_EQ(state.selectedIndex(), 1) << "the row the user chose stays chosen";
    EXPECT_EQ(reset.count(), 0) << "the rows shown stay, so the list keeps its place";
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.first().at(1).toInt(), 2);
    EXPECT_EQ(inserted.first().at(2).toInt(), 2);

    // A new search's answer is a new list: it starts at its first row.
    state.setQuery("світл");
    EXPECT_EQ(state.selectedIndex(), 0);
}

TEST(BackgroundSearch, AKeyTypedBeforeTheRestIsReadSparesThatRead)
{
    BackgroundPanel panel(2);
    // The whole lists read for «любов», as the database runs them (on the search's thread).
    std::mutex mutex;
    int wholeLoveLists = 0;
    panel.fixture.database->setStatementObserver([&](const QString& sql) {
        if (sql.contains("MATCH") && sql.contains("любов") && sql.contains("LIMIT -1")) {
            std::lock_guard lock(mutex);
            ++wholeLoveLists;
        }
    });
    auto wholeListsRead = [&] {
        std::lock_guard lock(mutex);
        return std::exchange(wholeLoveLists, 0);
    };

    // Long for this runner: its first two rows, then a pause, then the whole list.
    panel.type("любов");
    panel.runner.settle();
    ASSERT_GT(wholeListsRead(), 0) << "read whole when nothing else was typed";

    // Typed on before the pause is over: only the new query's lists are read.
    panel.state.reset();
    panel.type("любов");
    panel.type("світл");
    panel.runner.settle();
    EXPECT_EQ(wholeListsRead(), 0);
    EXPECT_EQ(panel.state.query(), "світл");
    EXPECT_EQ(panel.state.rows().size(), 2);
    panel.fixture.database->setStatementObserver({});
}

// The letter typed is drawn first: while the window is on screen, an answer read before
// the window's next frame waits for that frame (the rows are the costly part of a
// frame), or for a short while when no frame comes; a key that acts on the rows, or a
// window off screen, does not wait.
TEST(BackgroundSearch, TheKeystrokesFrameIsDrawnBeforeItsRows)
{
    using namespace std::chrono_literals;
    BackgroundPanel panel;
    QWindow window;
    window.resize(100, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    panel.runner.drawsInto(&window);
    std::mutex mutex;
    bool counted = false;
    panel.fixture.database->setStatementObserver([&](const QString& sql) {
        std::lock_guard lock(mutex);
        counted = counted || sql.contains("COUNT(*)");
    });
    const auto answerRead = [&] {
        std::lock_guard lock(mutex);
        return counted;
    };

    // Read, handed to this thread, and held until the frame.
    panel.runner.setFrameWait(1h);
    panel.type("любов");
    ASSERT_TRUE(QTest::qWaitFor(answerRead, 3000)) << "the search ran";
    QCoreApplication::sendPostedEvents(&panel.runner, QEvent::MetaCall);
    EXPECT_TRUE(panel.state.rows().isEmpty()) << "no rows before the keystroke's frame";
    panel.runner.framePresented();
    EXPECT_EQ(panel.state.rows().size(), 3) << "the rows right after it";
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.state.resultCount() == 3; }, 3000)) << "then the count";

    // A key that acts on the rows has them at once.
    panel.type("ів 3:1");
    panel.runner.settle();
    EXPECT_EQ(panel.firstReference(), "Івана 3:1");

    // Off screen nothing is drawn, and nothing waits.
    window.hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isExposed(); }, 3000));
    panel.type("ів 3:2");
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.firstReference() == "Івана 3:2"; }, 3000));

    // On screen, with no frame coming, the rows come after the short wait.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    panel.runner.setFrameWait(BackgroundSearch::defaultFrameWait);
    QElapsedTimer clock;
    clock.start();
    panel.type("ів 3:3");
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.firstReference() == "Івана 3:3"; }, 3000));
    EXPECT_GE(clock.elapsed(), BackgroundSearch::defaultFrameWait.count());
    panel.fixture.database->setStatementObserver({});
}
