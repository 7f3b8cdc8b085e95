/*
 * Exercises the controller of the search panel: showing, placing, hiding, the delayed reset, the
 * keys and the insertion, with fakes in place of the platform and a clock the tests advance by
 * hand. The fixture builds the controller over those fakes; the controller asks a factory for its
 * window, and the factory leaves a raw pointer in `panel` for the test. A test acts through the
 * controller's methods or emits the window's signals, then reads the outcome from the state, the
 * counters, the log or the window's fields. `panel` is null until preload() or show() has run, so
 * one of them comes before any use of it.
 */
#include "FakePlatform.h"
#include "FixturePanelServices.h"
#include "RecordingInsertion.h"
#include "SearchPanelController.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace std::chrono_literals;

namespace {

// Holds as plain fields what a real window would ask of the platform, so a test sets an answer
// beforehand and reads the effect afterwards. Nothing here emits a signal by itself: a change of
// `geometry` passes unnoticed by the controller until the test emits userMoved, which is how the
// tests tell a move by the user from any other.
class FakePanelWindow : public PanelWindow {
public:
    bool visible = false;
    QRect geometry{0, 0, 560, 90};
    // With this area and the 560-wide frame the centred panel lies at x = (1000 − 560) / 2 = 220,
    // the value the placement tests expect.
    std::optional<QRect> screen = QRect(0, 0, 1000, 800);
    bool caretAtEnd = true;
    bool menuOpen = false;
    int shows = 0;
    // Mutable because screenArea() is const and still has to note its argument.
    mutable QRect askedForScreenOf;

    bool isVisible() const override { return visible; }
    void showAndFocus() override
    {
        visible = true;
        ++shows;
    }
    void hide() override { visible = false; }
    QRect frame() const override { return geometry; }
    void setFrame(const QRect& frame) override { geometry = frame; }
    std::optional<QRect> screenArea(const QRect& focused) const override
    {
        askedForScreenOf = focused;
        return screen;
    }
    bool isCaretAtEndOfQuery() const override { return caretAtEnd; }
    // Reports whether a menu was open and closes it in the same step, so a second call returns
    // false and Escape can go on to its next meaning.
    bool closeMenu() override { return std::exchange(menuOpen, false); }
    // An arbitrary number that KeystrokesWaitForThePanel looks for in `heldFor`, to prove that the
    // hold was made for this window.
    quint64 nativeId() const override { return 7; }
};

// Counts the calls and holds nothing back, so the tests can check when a hold begins and ends but
// not what becomes of the keys.
class CountingHold : public KeystrokeHold {
public:
    int holds = 0;
    int releases = 0;
    void hold(quint64 window) override
    {
        ++holds;
        heldFor = window;
    }
    quint64 heldFor = 0;
    void release() override { ++releases; }
};

// Declares the fakes before the controller that is given them, so they are built first and
// destroyed last; the services of the base class outlive both. Keep `controller` below anything it
// refers to.
class SearchPanelControllerTest : public ::testing::Test, protected FixturePanelServices {
protected:
    // `clock` is declared ahead of `windows`, so it is already built when it is passed here.
    SearchPanelControllerTest() : windows(clock)
    {
        windows.frontmost = editor;
        // The controller is built in the body, after the member initialisers, because its services
        // refer to members declared above and below one another. No window exists yet at this
        // point.
        controller = std::make_unique<SearchPanelController>(
            panelServices(),
            SearchPanelController::Services{
                windows, clock, log, preferences,
                [this](SearchPanelController&) {
                    // Ownership goes to the controller, and `panel` merely observes. A second call
                    // would overwrite `panel`, which is what PreloadMakesOneHiddenPanel relies on
                    // to notice a second window.
                    auto window = std::make_unique<FakePanelWindow>();
                    panel = window.get();
                    return window;
                },
                insertion,
                [this](const QString&) { return tourTakesInsertions; },
                &keystrokes});
    }

    // Returns the controller's verdict: true when it took the key, false when the key is left to
    // the text field. `release` and `repeat` are independent, since an auto-repeat can arrive as a
    // release marked as a repeat followed by a press marked the same way.
    bool key(PanelKey k, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool release = false, bool repeat = false)
    {
        return controller->handleKey({release ? PanelKeyEvent::Type::Release : PanelKeyEvent::Type::Press, k,
                                      modifiers, repeat});
    }

    SearchPanelState& state() { return controller->state(); }

    FakeScheduler clock;
    FakeWindowSystem windows;
    RecordingLogSink log;
    CountingHold keystrokes;
    FakePanelWindow* panel = nullptr;
    RecordingInsertion insertion;
    // Short names bound to the fields of `insertion`, so they must stay below it. Writing through
    // `insertionUnderway` or `insertionOutcome` changes what the fake reports.
    QList<std::pair<QString, std::optional<AppWindow>>>& inserted = insertion.inserted;
    // Read by the tour callback at the time of the call, so a test may switch it between two
    // insertions.
    bool tourTakesInsertions = false;
    bool& insertionUnderway = insertion.underway;
    TextInsertion::Outcome& insertionOutcome = insertion.outcome;
    std::unique_ptr<SearchPanelController> controller;
    // Declared last, yet initialised before the constructor body runs, so the body can already put
    // it in front.
    const AppWindow editor{.id = 0x1400003, .pid = 777, .name = "note.txt - Mousepad", .className = "Mousepad"};
};

}  // namespace

TEST_F(SearchPanelControllerTest, PreloadMakesOneHiddenPanel)
{
    controller->preload();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->visible);
    FakePanelWindow* first = panel;
    controller->preload();
    controller->show();
    EXPECT_EQ(panel, first) << "one window for the whole run";
    EXPECT_TRUE(panel->visible);
}

// Checks both sides of the reset limit: 9 s after hiding the query and the place are kept, 10 s
// after hiding both are gone.
TEST_F(SearchPanelControllerTest, ReopeningWithinTenSecondsKeepsEverything)
{
    controller->preload();
    controller->show();
    // Centred, 15 % of the height above the middle: y = (800 − 90) / 2 − 120.
    EXPECT_EQ(panel->geometry, QRect(220, 235, 560, 90));
    state().setQuery("ів 3:2");
    // Moved without userMoved, so the place survives a quick reopening but not the reset; compare
    // APanelTheUserMovedStaysWhereItWasLeft.
    panel->geometry.moveTo(300, 300);  // wherever it is now
    controller->toggle();
    EXPECT_FALSE(panel->visible);
    clock.advance(9s);
    controller->toggle();
    EXPECT_EQ(state().query(), "ів 3:2");
    EXPECT_EQ(panel->geometry.topLeft(), QPoint(300, 300)) << "not centred again";

    // Hiding again starts a fresh 10 s; the 9 s already spent before the last toggle do not count.
    // The reset then comes at exactly 10 s, while the panel is still hidden.
    controller->hide();
    clock.advance(10s);
    EXPECT_EQ(state().query(), "") << "reset 10 s after hiding";
    controller->show();
    EXPECT_EQ(panel->geometry.topLeft(), QPoint(220, 235));
}

TEST_F(SearchPanelControllerTest, CentredOnTheScreenOfTheWindowInFront)
{
    const std::pair<std::optional<AppWindow>, QRect> cases[] = {
        {AppWindow{0x1400003, 777, "нотатки", "Mousepad", QRect(1500, 100, 600, 400)}, QRect(1500, 100, 600, 400)},
        {AppWindow{.id = 0x1400003, .pid = 777, .name = "нотатки", .className = "Mousepad"}, QRect()},  // its place unknown: the pointer's screen
        {std::nullopt, QRect()},
    };
    for (const auto& [front, asked] : cases) {
        windows.frontmost = front;
        // The panel is placed anew only after a reset, so each case hides it and lets more than 10
        // s pass. In the first round this hide comes before any show, which the controller has to
        // accept.
        controller->hide();
        clock.advance(11s);
        controller->show();
        EXPECT_EQ(panel->askedForScreenOf, asked);
    }
}

TEST_F(SearchPanelControllerTest, APanelTheUserMovedStaysWhereItWasLeft)
{
    controller->show();
    panel->geometry.moveTo(40, 50);
    // This signal marks the place as the user's. Without it the reset would bring the panel back
    // to the centre, as it does with the point (300, 300) in the reopening test.
    emit panel->userMoved();
    controller->hide();
    clock.advance(11s);
    controller->show();
    // The reset has run, as the empty query shows, and yet the place is kept: the two are
    // forgotten separately.
    EXPECT_EQ(state().query(), "");
    EXPECT_EQ(panel->geometry.topLeft(), QPoint(40, 50));
    EXPECT_TRUE(controller->userHasRepositioned());
}

TEST_F(SearchPanelControllerTest, ContentHeightMovesOnlyTheBottomEdge)
{
    controller->show();
    const QRect before = panel->geometry;
    emit panel->contentHeightChanged(400);
    EXPECT_EQ(panel->geometry, QRect(before.x(), before.y(), 560, 400));
    // A wrong width is put in on purpose: the next change of height has to set 560 again and not
    // carry over whatever the frame has.
    panel->geometry.setWidth(700);
    emit panel->contentHeightChanged(120);
    EXPECT_EQ(panel->geometry, QRect(before.x(), before.y(), 560, 120)) << "the width is always 560";
}

// In time since the first loss of focus: the reset is due at 10 s, the second loss at 5 s moves it
// to 15 s, so the query is still there at 11 s and gone at 16 s.
TEST_F(SearchPanelControllerTest, FocusLossHidesAndStartsTheResetTimer)
{
    controller->show();
    state().setQuery("любов");
    emit panel->focusLost();
    EXPECT_FALSE(panel->visible);
    clock.advance(5s);
    emit panel->focusLost();  // a second hide only moves the timer
    clock.advance(6s);
    EXPECT_EQ(state().query(), "любов");
    clock.advance(5s);
    EXPECT_EQ(state().query(), "");
}

TEST_F(SearchPanelControllerTest, RemembersTheProgramInFrontUnlessItIsThisOne)
{
    // The same pid as `windows.pid` is what makes this the program's own window; the id and the
    // names play no part in the expectations.
    windows.frontmost = AppWindow{.id = 9, .pid = windows.pid, .name = "Налаштування", .className = "lampstride"};
    controller->show();
    EXPECT_EQ(controller->previousApp()->pid, windows.pid) << "none remembered yet: this program (insertion declines)";

    windows.frontmost = editor;
    // The panel is still visible from the first show, so this also checks that a show of a visible
    // panel looks again at the program in front.
    controller->show();
    EXPECT_EQ(controller->previousApp(), editor);
    windows.frontmost = AppWindow{.id = 9, .pid = windows.pid, .name = "Налаштування", .className = "lampstride"};
    controller->show();
    EXPECT_EQ(controller->previousApp(), editor) << "the earlier program stays";
    // With nothing in front there is nothing to remember, and the earlier program stays just as it
    // does for the program's own window.
    windows.frontmost.reset();
    controller->show();
    EXPECT_EQ(controller->previousApp(), editor);
}

// A fast writer's shortcut right after Return: the panel waits for the insertion to
// end (its keys must reach the editor, which must keep the focus), holding the keys
// typed meanwhile for itself; never longer than the limit.
TEST_F(SearchPanelControllerTest, AShowingWaitsForTheInsertionUnderWay)
{
    using namespace std::chrono_literals;
    controller->show();
    // Hides the panel. The flag is then raised by hand, so that the next show finds the insertion
    // still running.
    controller->onInsert("текст");
    insertionUnderway = true;
    controller->show();
    EXPECT_FALSE(panel->visible) << "not while the insertion is under way";
    // One hold from the first show and one from the show that is now waiting: the hold starts when
    // the shortcut comes, not when the window appears.
    EXPECT_EQ(keystrokes.holds, 2) << "the keys typed meanwhile are held at once";
    // The panel is hidden but already asked for, so a toggle must neither cancel the wait nor show
    // the panel early.
    controller->toggle();
    clock.advance(300ms);
    EXPECT_FALSE(panel->visible) << "a second shortcut changes nothing";
    insertionUnderway = false;
    // Lowering the flag shows nothing by itself; 10 ms of clock time are enough for the controller
    // to notice.
    clock.advance(10ms);
    EXPECT_TRUE(panel->visible) << "shown once the insertion is over";

    controller->onInsert("ще");
    insertionUnderway = true;
    controller->show();
    // Stops 10 ms short of the limit. The flag stays raised throughout, so the showing at the
    // limit itself can come from nothing but the time running out.
    clock.advance(SearchPanelController::insertionWaitLimit - 10ms);
    EXPECT_FALSE(panel->visible);
    clock.advance(10ms);
    EXPECT_TRUE(panel->visible) << "an insertion nobody reads does not keep the panel away";
}

TEST_F(SearchPanelControllerTest, InsertingGoesToTheRememberedProgramOrTheTour)
{
    controller->show();
    controller->onInsert("текст");
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0].second, editor);
    EXPECT_FALSE(panel->visible);

    // The tour callback now answers true, so the text must not reach the insertion service as
    // well: the count stays at 1.
    tourTakesInsertions = true;
    controller->show();
    controller->onInsert("для туру");
    EXPECT_EQ(inserted.size(), 1) << "the tour took it";
    EXPECT_FALSE(panel->visible) << "hidden in both cases";
}

// An insertion refused with nothing done (the clipboard's owner does not give its
// content) is said in the panel, which stays open on the same rows; the notice goes
// with the next change of the query.
TEST_F(SearchPanelControllerTest, ARefusedInsertionKeepsThePanelOpenAndSaysWhy)
{
    controller->show();
    state().setQuery("ів 3:2");
    // Finishes the search before the rows are counted, so the later comparison is with the rows of
    // this query.
    state().settle();
    const int rows = int(state().rows().size());
    insertionOutcome = TextInsertion::Outcome::ClipboardUnreadable;
    controller->onInsert("текст");
    // The attempt was made and recorded; it is the outcome returned that keeps the panel open.
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_TRUE(panel->visible);
    EXPECT_EQ(state().notice(), InsertionService::refusalText());
    EXPECT_TRUE(state().notice().startsWith("Вірш не вставлено"));
    EXPECT_EQ(int(state().rows().size()), rows) << "the rows stay";
    state().setQuery("ів 3:1");
    EXPECT_TRUE(state().notice().isEmpty());
}

TEST_F(SearchPanelControllerTest, CtrlCCopiesTheSelection)
{
    controller->show();
    state().setQuery("ів 3:2");
    EXPECT_TRUE(key(PanelKey::C, Qt::ControlModifier));
    // The copied text has the form of an inserted one, quotation and reference included;
    // SearchPanelStateTest checks that the two are equal.
    EXPECT_EQ(pasteboard.text(), "«Бог є любов, казав він, і любові вистачить усім» (Івана 3:2)");
    EXPECT_EQ(log.lines.last(), "panel/default: Ctrl+C перехоплено — копіюю вибраний результат");
    // Said for a moment, the rows untouched.
    EXPECT_EQ(state().notice(), "Скопійовано");
    EXPECT_EQ(state().selectedIndex(), 0);
    // Advancing by the full time is enough: the notice is gone at the limit itself, with no change
    // of the query.
    clock.advance(SearchPanelController::flashedNoticeTime);
    EXPECT_TRUE(state().notice().isEmpty());
    // Nothing to copy (no rows): nothing said.
    state().setQuery("жжжжж");
    // The key is taken even with nothing to copy, so it does not fall through to the field.
    EXPECT_TRUE(key(PanelKey::C, Qt::ControlModifier));
    EXPECT_TRUE(state().notice().isEmpty());
    // Ctrl has to be the sole modifier. With Shift or Alt added, or with none, the key goes back
    // to the field.
    EXPECT_FALSE(key(PanelKey::C, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_FALSE(key(PanelKey::C, Qt::ControlModifier | Qt::AltModifier));
    EXPECT_FALSE(key(PanelKey::C));
}

TEST_F(SearchPanelControllerTest, Arrows)
{
    controller->show();
    state().setQuery("ів 3:");
    // With five rows the cursor goes 0 → 1 → 0 → 4, so the selected range is (4, 4) and the next ↓
    // wraps to 0.
    EXPECT_TRUE(key(PanelKey::Down));
    EXPECT_TRUE(key(PanelKey::Up));
    EXPECT_TRUE(key(PanelKey::Up)) << "↑ from the first row wraps";
    EXPECT_EQ(state().selectedRange(), std::make_pair(int(state().rows().size()) - 1, int(state().rows().size()) - 1));
    EXPECT_TRUE(key(PanelKey::Down));
    EXPECT_FALSE(key(PanelKey::Down, Qt::AltModifier)) << "with Alt, Ctrl or Meta the arrows are the field's";
    EXPECT_FALSE(key(PanelKey::Up, Qt::ControlModifier));
    // Shift sets the anchor on row 0 and moves the cursor to row 1, hence the range (0, 1).
    EXPECT_TRUE(key(PanelKey::Down, Qt::ShiftModifier));
    EXPECT_EQ(state().selectedRange(), std::make_pair(0, 1));

    // Row 2 is the third verse; opening the chapter from it puts the chapter's cursor on index 2
    // as well.
    state().select(2, false);
    panel->caretAtEnd = false;
    EXPECT_FALSE(key(PanelKey::Right)) << "the caret only moves";
    EXPECT_FALSE(state().hasContext());
    // → opens the chapter from the end of the query only; elsewhere it has to remain usable for
    // moving through the text. Shift+→ is left to the field even there.
    panel->caretAtEnd = true;
    EXPECT_FALSE(key(PanelKey::Right, Qt::ShiftModifier));
    EXPECT_TRUE(key(PanelKey::Right));
    ASSERT_TRUE(state().hasContext());
    EXPECT_EQ(state().context()->cursor, 2);

    // Inside the chapter the same keys move the chapter's own cursor: 2 → 3, then Shift extends it
    // to 4 with the anchor on 3.
    EXPECT_TRUE(key(PanelKey::Down));
    EXPECT_TRUE(key(PanelKey::Down, Qt::ShiftModifier));
    EXPECT_EQ(state().context()->selectedRange(), std::make_pair(qsizetype(3), qsizetype(4)));
    EXPECT_FALSE(key(PanelKey::Left, Qt::ShiftModifier)) << "Shift+← moves the caret";
    EXPECT_TRUE(key(PanelKey::Left));
    EXPECT_FALSE(state().hasContext());
    EXPECT_FALSE(key(PanelKey::Left)) << "outside the chapter ← is the caret's";

    state().setQuery("ів");
    EXPECT_FALSE(key(PanelKey::Right)) << "a book row opens no chapter";
}

// Return inserts the selection (or puts a book's name in the field); Escape closes the
// menu, else leaves the chapter, else clears the field.
TEST_F(SearchPanelControllerTest, ReturnAndEscape)
{
    controller->show();
    // A book row is completed rather than inserted, with a trailing space so that the chapter
    // number can be typed at once.
    state().setQuery("ів");
    EXPECT_TRUE(key(PanelKey::Return));
    EXPECT_EQ(state().query(), "Івана ") << "a book row puts its name in the field";
    EXPECT_TRUE(inserted.isEmpty());

    state().setQuery("ів 3:2");
    ASSERT_TRUE(key(PanelKey::Right));
    // Menu, chapter and query are now all there to be undone. The three Escapes take them in that
    // order, one at a time, and the query survives until the third.
    panel->menuOpen = true;
    EXPECT_TRUE(key(PanelKey::Escape));
    EXPECT_FALSE(panel->menuOpen);
    EXPECT_TRUE(state().hasContext()) << "the open menu closes first";
    EXPECT_TRUE(key(PanelKey::Escape));
    EXPECT_FALSE(state().hasContext());
    EXPECT_EQ(state().query(), "ів 3:2");
    EXPECT_TRUE(key(PanelKey::Escape));
    EXPECT_EQ(state().query(), "");
    EXPECT_TRUE(panel->visible) << "Escape clears; it does not hide";

    state().setQuery("ів 3:2");
    // Shift does not change what Return does here: the selection is inserted into the remembered
    // program and the panel hides.
    EXPECT_TRUE(key(PanelKey::Return, Qt::ShiftModifier));
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_TRUE(inserted[0].first.contains("Івана 3:2")) << qPrintable(inserted[0].first);
    EXPECT_EQ(inserted[0].second, editor);
    EXPECT_FALSE(panel->visible) << "hidden after the insertion";
}

TEST_F(SearchPanelControllerTest, EqualsShortTapTypesLongPressSwitchesNumbers)
{
    // A release may be the first half of an auto-repeat, so it counts as the end of the hold only
    // when no press follows within this time. The tests therefore advance by it before looking at
    // the result.
    const auto gap = SearchPanelController::repeatGap;
    controller->show();
    state().setQuery("ів");
    EXPECT_TRUE(key(PanelKey::Equal));
    clock.advance(200ms);
    EXPECT_EQ(state().query(), "ів") << "nothing on the press";
    EXPECT_TRUE(key(PanelKey::Equal, Qt::NoModifier, true));
    clock.advance(gap);
    EXPECT_EQ(state().query(), "ів=");

    EXPECT_TRUE(key(PanelKey::Equal));
    // Ten rounds of 100 ms make a hold of 1 s, twice the long-press threshold, and still the
    // numbers may switch just once.
    for (int i = 0; i < 10; ++i) {
        clock.advance(100ms);
        EXPECT_TRUE(key(PanelKey::Equal, Qt::NoModifier, true, true)) << "X11 sends a release before each repeat";
        EXPECT_TRUE(key(PanelKey::Equal, Qt::NoModifier, false, true)) << "auto-repeat is swallowed";
        EXPECT_TRUE(key(PanelKey::Equal)) << "so is a repeat that does not say it is one";
    }
    EXPECT_TRUE(key(PanelKey::Equal, Qt::NoModifier, true));
    clock.advance(gap);
    EXPECT_TRUE(preferences.includeVerseNumbers()) << "toggled once";
    EXPECT_EQ(state().query(), "ів=") << "nothing typed";
    EXPECT_EQ(log.lines.count("panel/default: Довге утримання '=' — перемкнув формат номерів віршів"), 1);
    EXPECT_EQ(state().notice(), "Номери віршів: з номерами (і надалі)") << "the new state, plain to see";

    // No press came before this release, so there is no tap to finish, even after the gap has
    // passed.
    EXPECT_TRUE(key(PanelKey::Equal, Qt::NoModifier, true));
    clock.advance(gap);
    EXPECT_EQ(state().query(), "ів=") << "a release whose press went elsewhere types nothing";
    // With Shift, or from the keypad, the key is not the switch and is left to the field.
    EXPECT_FALSE(key(PanelKey::Equal, Qt::ShiftModifier));
    EXPECT_FALSE(key(PanelKey::Equal, Qt::KeypadModifier));
}

// The long press begins at 500 ms exactly: a release at 499 ms is a tap and types "=".
TEST_F(SearchPanelControllerTest, TheLongPressBeginsAtHalfASecond)
{
    struct Case {
        std::chrono::milliseconds held;
        const char* query;
        bool switched;
    };
    for (const Case& c : {Case{499ms, "ів=", false}, Case{500ms, "ів", true}}) {
        // The preference carries over from one case to the next, so the check is whether it
        // changed, not which value it has.
        const bool before = preferences.includeVerseNumbers();
        controller->show();
        state().setQuery("ів");
        EXPECT_TRUE(key(PanelKey::Equal));
        clock.advance(c.held);
        EXPECT_TRUE(key(PanelKey::Equal, Qt::NoModifier, true));
        clock.advance(SearchPanelController::repeatGap);
        EXPECT_EQ(state().query(), c.query) << c.held.count() << " ms";
        EXPECT_EQ(preferences.includeVerseNumbers() != before, c.switched) << c.held.count() << " ms";
    }
    // A repeat whose release comes just before the threshold and its press just after:
    // the hold goes on, and switches once.
    const bool before = preferences.includeVerseNumbers();
    controller->show();
    state().setQuery("ів");
    EXPECT_TRUE(key(PanelKey::Equal));
    clock.advance(499ms);
    EXPECT_TRUE(key(PanelKey::Equal, Qt::NoModifier, true));
    // The press comes 501 ms after the first one, across the threshold, but 2 ms after the release
    // and so within the gap: it continues the old hold instead of starting a new one.
    clock.advance(2ms);
    EXPECT_TRUE(key(PanelKey::Equal));
    clock.advance(300ms);
    EXPECT_TRUE(key(PanelKey::Equal, Qt::NoModifier, true));
    clock.advance(SearchPanelController::repeatGap);
    EXPECT_EQ(state().query(), "ів");
    EXPECT_NE(preferences.includeVerseNumbers(), before);
    EXPECT_EQ(log.lines.count("panel/default: Довге утримання '=' — перемкнув формат номерів віршів"), 2) << "once for each long hold: 500 ms, and this one";
}

// Xfce repeats a held key after 500 ms, the long press's own threshold, as a release
// and a press that need not say they repeat: holds of 0.7–1 s did nothing (the first
// repeat's release counted as the end of the hold). Whichever comes first at 500 ms,
// the hold switches the numbers once and types nothing.
TEST_F(SearchPanelControllerTest, AHoldAsLongAsTheRepeatDelaySwitchesOnce)
{
    // Puts the first repeat just before, at and just after the threshold, since the order of the
    // repeat and the long press must not matter.
    for (const auto repeatAt : {499ms, 500ms, 501ms}) {
        const bool before = preferences.includeVerseNumbers();
        controller->show();
        state().setQuery("ів");
        EXPECT_TRUE(key(PanelKey::Equal));
        clock.advance(repeatAt);
        // Eight pairs 50 ms apart add 400 ms, so the key is held for about 0.9 s. None of the
        // pairs is marked as a repeat; the controller has to tell from their timing alone.
        for (int i = 0; i < 8; ++i) {
            EXPECT_TRUE(key(PanelKey::Equal, Qt::NoModifier, true));
            EXPECT_TRUE(key(PanelKey::Equal));
            clock.advance(50ms);
        }
        EXPECT_TRUE(key(PanelKey::Equal, Qt::NoModifier, true));
        clock.advance(SearchPanelController::repeatGap);
        EXPECT_NE(preferences.includeVerseNumbers(), before) << repeatAt.count();
        EXPECT_EQ(state().query(), "ів") << repeatAt.count();
    }
}

TEST_F(SearchPanelControllerTest, ShowTypingTypesOneCharacterEvery55ms)
{
    QStringList queries;
    // Records the query at each notification, so the list shows the steps between and not just the
    // final text.
    QObject::connect(&state(), &SearchPanelState::queryChanged, [&] { queries.append(state().query()); });
    state().setQuery("старе");
    queries.clear();
    controller->show(QStringLiteral("Ів 3:"));
    EXPECT_EQ(queries, QStringList{""}) << "reset first";
    clock.advance(54ms);
    EXPECT_EQ(queries.size(), 1);
    clock.advance(1ms);
    EXPECT_EQ(queries.last(), "І");
    // Characters come at 55, 110, 165, 220 and 275 ms: one has been typed, and four more intervals
    // complete the five of this text.
    clock.advance(55ms * 4);
    EXPECT_EQ(queries, (QStringList{"", "І", "Ів", "Ів ", "Ів 3", "Ів 3:"}));
    EXPECT_EQ(state().rows().size(), 5) << "each prefix searched";

    controller->show(QStringLiteral("любов"));
    // Two characters are in by 110 ms and the third is due at 165 ms, so hiding at 120 ms has to
    // cancel it. The further second stays below the 10 s reset, which would empty the query.
    clock.advance(120ms);
    controller->hide();
    clock.advance(1s);
    EXPECT_EQ(state().query(), "лю") << "hiding stops the typing where it is";
}

// Holds and releases have to pair up: a show of a visible panel adds no hold, and hiding releases
// the one in force.
TEST_F(SearchPanelControllerTest, KeystrokesWaitForThePanel)
{
    controller->show();
    EXPECT_EQ(keystrokes.holds, 1);
    EXPECT_EQ(keystrokes.heldFor, 7u) << "held until the panel's window has the keyboard";
    controller->show();
    EXPECT_EQ(keystrokes.holds, 1) << "already visible: nothing to hold";
    controller->hide();
    EXPECT_EQ(keystrokes.releases, 1) << "a hold never outlives the panel";
}
