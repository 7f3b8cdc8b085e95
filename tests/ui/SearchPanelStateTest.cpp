/*
 * Exercises the state behind the search panel with no window or controller: the query, its rows,
 * the selection, the open chapter, the history, and the text that Return or a copy yields. A query
 * set on the state is searched in a fixture database, and the rows it gives feed both the
 * selection and the list model. activateSelection() then returns a text to insert, or nothing when
 * it changed the query instead or had no verse to give. Selections are compared as short strings,
 * with the cursor before the anchor.
 */
#include "FakePlatform.h"
#include "FixturePanelServices.h"
#include "SearchPanelState.h"
#include "SearchResultRowsModel.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

class SearchPanelStateTest : public ::testing::Test, protected FixturePanelServices {
protected:
    // The services come from the base class and are ready by now. The state is held by pointer so
    // that a test can replace it with one built over other services.
    void SetUp() override { state = std::make_unique<SearchPanelState>(panelServices()); }

    // Sets the whole text in one assignment, which means one search, unlike a user typing letter
    // by letter.
    void type(const QString& query) { state->setQuery(query); }

    // Stands for an arrow key: −1 is ↑ and +1 is ↓, with `shift` extending the selection.
    void press(int step, bool shift = false) { state->moveSelection(step, shift); }

    // The selection as "cursor/anchor" ("2/-" without an anchor).
    QString selection() const
    {
        const auto anchor = state->selectionAnchor();
        return QStringLiteral("%1/%2").arg(state->selectedIndex()).arg(anchor ? QString::number(*anchor) : "-");
    }

    // An open chapter has an anchor even for a single verse, equal to the cursor: "0/0" here is
    // what "0/-" is for the rows. Both numbers are indices, so verse 1 is 0.
    QString chapterSelection() const
    {
        const auto& c = state->context();
        return c ? QStringLiteral("%1/%2").arg(c->cursor).arg(c->anchor) : QStringLiteral("none");
    }

    // The ids tell the kind and the place of a row at once: "b:" a book, "v:" verses, "h:" a past
    // query. Comparing them checks the order of the rows as well.
    QStringList rowIds() const
    {
        QStringList ids;
        for (const SearchResultRow& row : state->rows())
            ids.append(row.id());
        return ids;
    }

    std::unique_ptr<SearchPanelState> state;
};

}  // namespace

TEST_F(SearchPanelStateTest, HistoryOpensOnDownInAnEmptyFieldAndWraps)
{
    // Recorded from the oldest to the newest; the list shows them the other way round, the latest
    // first.
    history.record("третій");
    history.record("другий");
    history.record("перший");
    press(-1);
    EXPECT_FALSE(state->isShowingHistory()) << "↑ never opens the history";
    press(+1);
    EXPECT_TRUE(state->isShowingHistory());
    EXPECT_EQ(rowIds(), (QStringList{"h:перший", "h:другий", "h:третій"}));
    EXPECT_EQ(selection(), "0/-");
    press(+1);
    EXPECT_EQ(selection(), "1/-");
    press(-1);
    // Two steps up from row 1: the first reaches row 0, the second wraps to row 2.
    press(-1);
    EXPECT_EQ(selection(), "2/-") << "↑ from the first wraps to the last";
    // From the last of three rows this wraps to the first, whereas among search results Shift+↓
    // would stay on the last and set an anchor.
    press(+1, true);
    EXPECT_EQ(selection(), "0/-") << "Shift+↓ moves like ↓ and sets no anchor";

    // Return on a history row runs that query and leaves the history.
    press(+1);
    // Nothing is returned for insertion, since choosing a past query only changes what is
    // searched.
    EXPECT_EQ(state->activateSelection(), std::nullopt);
    EXPECT_EQ(state->query(), "другий");
    EXPECT_FALSE(state->isShowingHistory());
}

TEST_F(SearchPanelStateTest, ArrowsDoNothingWithoutRowsOrHistory)
{
    press(+1);
    press(-1);
    EXPECT_FALSE(state->isShowingHistory());
    EXPECT_TRUE(state->rows().isEmpty());

    // From here there is a history to show, so the space alone is what keeps it closed.
    history.record("любов");
    type(" ");
    press(+1);
    EXPECT_FALSE(state->isShowingHistory()) << "a space is not an empty field";
    EXPECT_EQ(selection(), "0/-");
}

TEST_F(SearchPanelStateTest, MovingWrapsAndExtendingClamps)
{
    type("ів 3:");
    ASSERT_EQ(state->rows().size(), 5);
    state->select(4, false);
    press(+1);
    EXPECT_EQ(selection(), "0/-") << "↓ on the last wraps to the first";
    state->select(4, false);
    // Extending past the end does not wrap, as a range running from the last row round to the
    // first would make no sense. The anchor is set all the same, on the cursor's own row.
    press(+1, true);
    EXPECT_EQ(selection(), "4/4") << "Shift+↓ stays on the last and anchors there";

    state->select(2, false);
    // The anchor stays on row 2 while the cursor goes 2 → 3 → 4; selectedRange() gives the same
    // rows with the smaller index first.
    press(+1, true);
    press(+1, true);
    EXPECT_EQ(selection(), "4/2");
    EXPECT_EQ(state->selectedRange(), std::make_pair(2, 4));
    EXPECT_TRUE(state->isMultiSelection());
    press(+1);
    EXPECT_EQ(selection(), "0/-") << "a plain ↓ clears the anchor and wraps";

    // There are five rows, so index 7 is ignored rather than brought down to 4.
    state->select(7, false);
    EXPECT_EQ(selection(), "0/-") << "indices outside the rows are ignored";
    state->select(3, true);
    EXPECT_EQ(selection(), "3/0") << "a Shift-click extends from the cursor";
}

TEST_F(SearchPanelStateTest, ReturnOnSeveralRowsJoinsTheirVerses)
{
    type("ісус");
    ASSERT_EQ(rowIds(), (QStringList{"b:JOS", "v:JHN.3.1-1", "v:JHN.3.3-3"}));
    // Two extensions select all three rows, the book among them. The book adds nothing to the
    // text, which joins the two verse rows alone.
    press(+1, true);
    press(+1, true);
    const QString first = "«Ісус говорив до учнів біля моря» (Івана 3:1)";
    const QString second = "«Вони слухали Ісуса мовчки, а вітер гнав хвилі» (Івана 3:3)";
    EXPECT_EQ(state->activateSelection(), first + "\n" + second);
    EXPECT_EQ(history.recent(), QStringList{"ісус"});

    // No new search is made: the text is formatted when it is asked for, so a changed preference
    // applies to the rows already listed.
    preferences.setIncludeVerseNumbers(true);
    EXPECT_EQ(state->activateSelection(), "1. Ісус говорив до учнів біля моря.\n\nІвана 3:1\n\n"
                                          "3. Вони слухали Ісуса мовчки, а вітер гнав хвилі.\n\nІвана 3:3");
}

// A list or a stretch over several chapters lists a row per chapter run, all of
// them selected: Return inserts the whole passage, joined as a multi-row selection.
TEST_F(SearchPanelStateTest, APassageOfSeveralRowsIsSelectedWhole)
{
    type("Ів 3:1,3");
    ASSERT_EQ(rowIds(), (QStringList{"v:JHN.3.1-1", "v:JHN.3.3-3"}));
    // The cursor is on the first row and the anchor on the last, so the selection covers the list
    // while the next arrow starts from the top.
    EXPECT_EQ(selection(), "0/1");
    EXPECT_EQ(state->activateSelection(), "«Ісус говорив до учнів біля моря» (Івана 3:1)\n"
                                          "«Вони слухали Ісуса мовчки, а вітер гнав хвилі» (Івана 3:3)");
    type("Бут 1:3; Ів 3:5");
    EXPECT_EQ(rowIds(), (QStringList{"v:GEN.1.3-3", "v:JHN.3.5-5"}));
    EXPECT_EQ(selection(), "0/1");
    type("Мт 1:1");  // one row, as a reference: nothing more selected
    EXPECT_EQ(selection(), "0/-");

    // Across chapters: one row, one insertion with one reference, and no chapter to open.
    type("Бут 1:3–2:1");
    ASSERT_EQ(rowIds(), QStringList{"v:GEN.1.3-2.1"});
    // The chapter view shows one chapter, so a row that spans two has none to open and the call
    // reports false.
    EXPECT_FALSE(state->enterContext());
    EXPECT_EQ(state->activateSelection(), "«Любов терпить довго і не шукає свого. Так закінчено небо й землю» (Буття 1:3–2:1)");
    type("Бт 1-2");  // (the parser reads "Бут 1-2" itself: chapter 1, its dash a verse range)
    ASSERT_EQ(rowIds(), QStringList{"v:GEN.1.1-2.1"});
    // The row runs from the first verse of chapter 1 to the end of chapter 2, and its reference
    // then names the chapters alone, without verses.
    EXPECT_TRUE(state->activateSelection()->endsWith("(Буття 1–2)"));
}

TEST_F(SearchPanelStateTest, BookRowsInsertNothing)
{
    type("ів");
    // Two book rows are selected, so there is no single name to put in the field and the
    // activation does nothing at all.
    press(+1, true);
    EXPECT_EQ(state->activateSelection(), std::nullopt) << "only book rows selected";
    EXPECT_TRUE(history.recent().isEmpty());
    EXPECT_FALSE(state->enterContext());

    // Setting the same query again brings back a selection of one row, with which Return completes
    // the book's name.
    type("ів");
    EXPECT_EQ(state->activateSelection(), std::nullopt);
    EXPECT_EQ(state->query(), "Івана ");
    EXPECT_EQ(rowIds(), (QStringList{"b:JHN", "b:1JN", "b:2JN", "b:3JN"})) << "a new search ran";
    EXPECT_TRUE(history.recent().isEmpty());
}

// Records the searches started, and answers each at once as the panel would.
class AnsweringRunner : public SearchRunner {
public:
    // The search service is borrowed, not owned, and has to outlive the runner.
    explicit AnsweringRunner(const BibleSearchService* search) : m_search(search) {}
    void start(const QString& query, const ParsedQuery& parsed) override
    {
        started.append(query);
        // Emitted inside start(), so the rows are in place by the time setQuery() returns and the
        // test has nothing to wait for.
        emit answered(SearchPanelState::answer(m_search, query, parsed));
    }
    // Empty because start() has already answered; no search is ever left pending.
    void settle() override {}

    QStringList started;

private:
    const BibleSearchService* m_search;
};

// A book or history row chosen puts its text in the field, which is searched once.
TEST_F(SearchPanelStateTest, AChosenBookOrHistoryRowIsSearchedOnce)
{
    // Declared before `panel`, which keeps a pointer to it through the services, and so destroyed
    // after it.
    AnsweringRunner runner(search.get());
    SearchPanelServices services = panelServices();
    services.runner = &runner;
    SearchPanelState panel(services);
    history.record("любов");

    panel.setQuery("ів");
    panel.activateSelection();
    // One search for the typed text and one for the completed name. A third entry would mean that
    // the choice was searched twice.
    EXPECT_EQ(runner.started, (QStringList{"ів", "Івана "}));

    panel.setQuery("");
    // ↓ in the empty field opens the history, with the single recorded query selected.
    panel.moveSelection(+1, false);
    ASSERT_TRUE(panel.isShowingHistory());
    // Forgets the earlier searches, so that the list holds just what the chosen history row
    // starts.
    runner.started.clear();
    panel.activateSelection();
    EXPECT_EQ(runner.started, QStringList{"любов"});
    EXPECT_FALSE(panel.rows().empty()) << "its answer is shown";
}

// The psalm has six verses in the fixture, indices 0 to 5. Unlike the rows of the list, the
// chapter's cursor stops at both ends and does not wrap.
TEST_F(SearchPanelStateTest, ChapterModeFromAWholeChapter)
{
    type("пс 23");
    ASSERT_TRUE(state->enterContext());
    EXPECT_EQ(chapterSelection(), "0/0") << "first verse alone, not the whole chapter";
    EXPECT_EQ(state->context()->title(), "Псалми 23");
    state->moveContext(-1, false);
    EXPECT_EQ(chapterSelection(), "0/0");
    state->moveContext(+1, true);
    state->moveContext(+1, true);
    EXPECT_EQ(chapterSelection(), "2/0");
    // The label counts verses from 1, so the indices 0 to 2 read as 1–3.
    EXPECT_EQ(state->context()->selectedItem().verseLabel(), "1–3");
    state->selectContext(5, false);
    state->moveContext(+1, false);
    EXPECT_EQ(chapterSelection(), "5/5") << "↓ on the last verse stays";
    // Index 9 lies past the last verse and is ignored; the selection is neither moved nor cleared.
    state->selectContext(9, false);
    EXPECT_EQ(chapterSelection(), "5/5");

    state->exitContext();
    EXPECT_FALSE(state->hasContext());
    EXPECT_EQ(rowIds(), QStringList{"v:PSA.23.1-6"}) << "the list from before is back";
}

TEST_F(SearchPanelStateTest, ReturnInTheChapterInsertsTheStretchAndRecordsTheQuery)
{
    type("ів 3:2-4");
    ASSERT_TRUE(state->enterContext());
    // Verses 2 to 4 are the indices 1 to 3. The passage asked for arrives selected, the cursor on
    // its first verse and the anchor on its last.
    EXPECT_EQ(chapterSelection(), "1/3");
    preferences.setFormatKind(FormatKind::ReferenceWithText);
    EXPECT_EQ(state->activateSelection(),
              "Івана 3:2–4 — «Бог є любов, казав він, і любові вистачить усім. "
              "Вони слухали Ісуса мовчки, а вітер гнав хвилі. Хто любить, той світло несе у світ»");
    // What is recorded is the query that led to the chapter, not the reference that was inserted.
    EXPECT_EQ(history.recent(), QStringList{"ів 3:2-4"});
}

TEST_F(SearchPanelStateTest, CopyGivesTheReturnTextAndChangesNothing)
{
    type("ів 3:2");
    // Taken after the search and before the copy, so a write made by the copy alone would show as
    // a difference.
    const QStringList writesBefore = settings.writes;
    state->copySelectedToClipboard();
    EXPECT_EQ(pasteboard.text(), "«Бог є любов, казав він, і любові вистачить усім» (Івана 3:2)");
    EXPECT_EQ(settings.writes, writesBefore) << "copying records nothing";
    EXPECT_EQ(selection(), "0/-");
    EXPECT_EQ(state->query(), "ів 3:2");
    // Kept for the end of this part, because Return does record the query and would disturb the
    // checks above.
    EXPECT_EQ(state->activateSelection(), pasteboard.text());

    type("ів");
    // Emptied first: the verse copied above would otherwise hide whether the book row had copied
    // anything.
    pasteboard.items.clear();
    state->copySelectedToClipboard();
    EXPECT_TRUE(pasteboard.items.isEmpty()) << "a book row copies nothing";

    type("пс 23");
    state->enterContext();
    // Extends from verse 1 to verse 2. With a chapter open, the copy takes the chapter's selection
    // and not the row in the list behind it.
    state->moveContext(+1, true);
    state->copySelectedToClipboard();
    EXPECT_TRUE(pasteboard.text().endsWith("(Псалми 23:1–2)"));
}

TEST_F(SearchPanelStateTest, SearchCountsAndReset)
{
    type("любов");
    // A search for a word has a count of its matches. A reference, as in the next query, has none,
    // which is not the same as a count of zero.
    EXPECT_EQ(state->resultCount(), 3);
    EXPECT_EQ(state->outcomeKind(), SearchPanelState::OutcomeKind::Results);
    type("ів 3:2");
    EXPECT_EQ(state->resultCount(), std::nullopt);
    type("ів 22");
    EXPECT_EQ(state->message(), "Вірш не знайдено");
    EXPECT_TRUE(state->rows().isEmpty());

    type("пс 23");
    state->enterContext();
    // Called with a chapter open, so the reset has to close it as well as clear the query and the
    // rows.
    state->reset();
    EXPECT_EQ(state->query(), "");
    EXPECT_FALSE(state->hasContext());
    EXPECT_TRUE(state->rows().isEmpty());
    EXPECT_EQ(state->outcomeKind(), SearchPanelState::OutcomeKind::Idle);
    // With no rows both Return and a copy must simply do nothing; the copy is called to show that
    // it returns normally.
    EXPECT_EQ(state->activateSelection(), std::nullopt);
    state->copySelectedToClipboard();
}

TEST_F(SearchPanelStateTest, AFailedChapterReadOpensNothing)
{
    type("ів 3:2");
    // Dropped after the search, so the row is listed but the verses of its chapter can no longer
    // be read. The failure must leave the list as it was.
    FixtureBible::exec(path, "DROP TABLE verses");
    EXPECT_FALSE(state->enterContext());
    EXPECT_FALSE(state->hasContext());
    EXPECT_EQ(rowIds(), QStringList{"v:JHN.3.2-2"});
}

TEST_F(SearchPanelStateTest, ADatabaseFailureShowsOneMessageAndLogsItsCauseOnce)
{
    RecordingLogSink log;
    SearchPanelServices services = panelServices();
    services.log = &log;
    // Replaces the state from SetUp(), because the log is among the services a state is built
    // with.
    state = std::make_unique<SearchPanelState>(services);
    FixtureBible::exec(path, "DROP TABLE verses");
    // A whole chapter, one verse and a range all fail in turn, and still one line is logged: it is
    // the start of a failure that is reported, not each failed query.
    for (const char* query : {"пс 23", "пс 23:1", "пс 23:1-2"})
        type(QString::fromUtf8(query));
    EXPECT_EQ(state->message(), "Помилка бази даних");
    ASSERT_EQ(log.lines.size(), 1) << qPrintable(log.lines.join(u'\n'));
    EXPECT_TRUE(log.lines[0].startsWith("panel/error: помилка бази даних: ")) << qPrintable(log.lines[0]);
    EXPECT_TRUE(log.lines[0].contains("verses")) << "SQLite's own words: " << qPrintable(log.lines[0]);
    type("");  // an answer without a failure ends it
    type("пс 23");
    EXPECT_EQ(log.lines.size(), 2) << "the failure again, after it had ended, is logged again";
}

// Each assignment of the query, the same or not, notifies and searches again.
TEST_F(SearchPanelStateTest, EveryAssignmentNotifiesAndSearches)
{
    // Attached after SetUp(), so the counts begin with the first assignment below. Even setting
    // the empty query on an empty field counts.
    QSignalSpy query(state.get(), &SearchPanelState::queryChanged);
    QSignalSpy rows(state.get(), &SearchPanelState::rowsChanged);
    state->setQuery("");
    state->setQuery("");
    EXPECT_EQ(query.count(), 2);
    EXPECT_EQ(rows.count(), 2);
    // Appending goes the same way as an assignment: one notification and one search, although "="
    // finds nothing.
    state->appendToQuery("=");
    EXPECT_EQ(state->query(), "=");
    EXPECT_EQ(query.count(), 3);
    EXPECT_EQ(rows.count(), 3);
    EXPECT_EQ(state->rowsModel()->rowCount(), 0);
}

TEST_F(SearchPanelStateTest, RowsModelRoles)
{
    type("мат");
    SearchResultRowsModel* model = state->rowsModel();
    ASSERT_EQ(model->rowCount(), 2);
    // Finds the role number by its name, the way a QML delegate refers to it, so the test does not
    // depend on the numbers behind the names.
    const auto role = [&](int row, const char* name) {
        return model->data(model->index(row), model->roleNames().key(name));
    };
    EXPECT_EQ(role(0, "kind"), int(SearchResultRow::Kind::Book));
    EXPECT_EQ(role(0, "title"), "Матвія");
    EXPECT_EQ(role(1, "kind"), int(SearchResultRow::Kind::Verse));
    EXPECT_EQ(role(1, "title"), "Буття 1:2");
    // The query is only the beginning of the word in the text, and the row says that the match was
    // made through another form.
    EXPECT_EQ(role(1, "matchedOtherWordForms"), true);
    EXPECT_EQ(role(1, "previewText"), "Мати пекла хліб, і дім наповнився світлом.");
}

// A new answer changes the rows in place: the view keeps the items of the rows on screen
// and only rebinds them (a reset would make them anew, the most of a keystroke's frame);
// the rows past the shorter list come or go.
TEST_F(SearchPanelStateTest, ANewAnswerChangesTheRowsInPlace)
{
    type("мат");
    SearchResultRowsModel* model = state->rowsModel();
    ASSERT_EQ(model->rowCount(), 2);
    // The spies are attached after the first answer, so they see the step from two rows to one and
    // back, but not the first filling.
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);

    type("ів 3:2");  // one row
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(rowIds(), QStringList{"v:JHN.3.2-2"});
    // Row 0 stays and is rebound, row 1 is removed. In both rowsRemoved and rowsInserted argument
    // 1 is the first row concerned, after the parent index.
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.first().at(1).toInt(), 1);

    type("мат");  // two again
    EXPECT_EQ(model->rowCount(), 2);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.first().at(1).toInt(), 1);
    EXPECT_EQ(reset.count(), 0);
}

// A passage across chapters is one row that inserts all of it: the row says how much,
// in the Ukrainian form of each word for its number.
TEST(SearchResultRowsHint, APassageAcrossChaptersSaysItsSize)
{
    const BibleBook psalms = *BibleBook::withCode(QStringLiteral("PSA"));
    // Builds one item of chapters × versesEach verses, numbered from 1 in each chapter; 3 and 7
    // give the 21 verses of the second case. The hint has to count chapters and verses from this
    // list.
    const auto passage = [&](qint64 fromChapter, qint64 chapters, qint64 versesEach) {
        SearchResultItem item{psalms, fromChapter, {}, true, false};
        for (qint64 c = 0; c < chapters; ++c)
            for (qint64 v = 1; v <= versesEach; ++v)
                item.verses.append(VerseRecord{19, "PSA", "Псалми", fromChapter + c, v, QStringLiteral("вигаданий вірш")});
        return item;
    };
    // Chosen for the endings: 21 takes the singular form, 2 to 4 and 24 the second, 5 the third.
    // The teens are the exception: 11 and 112 take the third form although they end in 1 and 2.
    const std::tuple<qint64, qint64, const char*> cases[] = {
        {2, 1, "2 розділи, 2 вірші — вставляться всі"},
        {3, 7, "3 розділи, 21 вірш — вставляться всі"},
        {5, 1, "5 розділів, 5 віршів — вставляться всі"},
        {11, 1, "11 розділів, 11 віршів — вставляться всі"},
        {21, 1, "21 розділ, 21 вірш — вставляться всі"},
        {2, 56, "2 розділи, 112 віршів — вставляться всі"},
        {4, 6, "4 розділи, 24 вірші — вставляться всі"},
    };
    for (const auto& [chapters, each, text] : cases)
        EXPECT_EQ(SearchResultRowsModel::remainingVersesHint(passage(100, chapters, each)), QString::fromUtf8(text))
            << chapters << " × " << each;
    // One chapter keeps its own hint.
    EXPECT_EQ(SearchResultRowsModel::remainingVersesHint(passage(23, 1, 6)), "…ще 5 — → відкрити весь розділ");
}
