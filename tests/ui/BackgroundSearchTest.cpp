// The panel's searches on a thread of their own: the rows follow the last query typed,
// an answer overtaken by newer typing is never shown, and a key that acts on the rows
// right after typing acts on what was typed.

#include "BackgroundSearch.h"
#include "FixturePanelServices.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

struct BackgroundPanel {
    FixturePanelServices fixture;
    BackgroundSearch runner{fixture.search.get()};
    SearchPanelState state{[this] {
        SearchPanelServices services = fixture.panelServices();
        services.runner = &runner;
        return services;
    }()};

    // A query in the field, as the controller has it searched.
    void type(const QString& query)
    {
        state.setQuery(query);
        state.updateSearch();
    }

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
    for (const QString& typed : {"і", "ів", "ів ", "ів 3", "ів 3:", "ів 3:2"})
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
    synchronous.state.applyAnswer(SearchPanelState::answer(synchronous.fixture.search.get(), query));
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
    panel.state.applyAnswer(SearchPanelState::answer(panel.fixture.search.get(), "ів 3:2"));
    EXPECT_EQ(panel.firstReference(), "Івана 3:1");
}
