/*
 * Runs the whole course of an insertion against fakes: text goes on the clipboard, the target
 * window is activated and polled, the paste keys are sent, and the user's own clipboard content
 * comes back. All timing hangs on one fake clock, so nothing waits for real and a test can stop
 * one millisecond before an event. Tests set when the target becomes active before calling
 * insert(), because the first check already runs inside that call. They then advance the clock and
 * compare recorded times, log lines and clipboard content. The later tests cover refused
 * insertions, clipboards that report reads, and insertions that overlap.
 */
#include "TypingPermission.h"
#include "ClipboardService.h"
#include "FakePasteboard.h"
#include "FakePlatform.h"
#include "InsertionService.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class InsertionServiceTest : public ::testing::Test {
protected:
    InsertionServiceTest()
        : windows(clock), input(clock), clipboard(pasteboard), typingPermission(input, log),
          service({clipboard, typingPermission, windows, input, clock, log})
    {
        // The user's content is HTML only, so it cannot be confused with the plain text that an
        // insertion puts on the clipboard.
        PasteboardItem before;
        before.set("text/html", "<b>моє</b>");
        pasteboard.items = {before};
        start = clock.now();
    }

    // Times relative to the insertion, in milliseconds.
    QList<long> since(const QList<Scheduler::Duration>& times) const
    {
        // The fakes record times on the scheduler's own clock; with start taken off, a paste 50 ms
        // after the insertion reads as 50 wherever the clock stood.
        QList<long> result;
        for (Scheduler::Duration t : times)
            result.append(static_cast<long>((t - start).count()));
        return result;
    }

    // Looks at the number of items and the exact list of types, not at the bytes. Inserted text
    // fails this because it carries other types.
    bool userContentIsBack() const { return pasteboard.items.size() == 1 && pasteboard.types(0) == QStringList{"text/html"}; }

    // Members are built in the order they are declared, and the later ones take the earlier ones
    // in the constructor, so the clock has to stay first and the service after everything it uses.
    FakeScheduler clock;
    FakeWindowSystem windows;
    FakeSyntheticInput input;
    FakePasteboard pasteboard;
    ClipboardService clipboard;
    RecordingLogSink log;
    InputTypingPermission typingPermission;
    InsertionService service;
    Scheduler::Duration start;
    const AppWindow editor{.id = 0x1400003, .pid = 777, .name = "нотатки.txt - Mousepad", .className = "Mousepad"};
};

}  // namespace

TEST_F(InsertionServiceTest, TargetAlreadyActive)
{
    // Active from the start, so the first check, at 0 ms, succeeds and polling ends there.
    windows.activeFrom = start;
    service.insert("Івана 3:16", editor);
    EXPECT_EQ(pasteboard.text(), "Івана 3:16") << "on the clipboard at once";
    EXPECT_EQ(since(windows.activations), QList<long>{0});
    // One millisecond short of the paste, which comes 50 ms after the target is seen active.
    clock.advance(49ms);
    EXPECT_TRUE(input.pastes.isEmpty());
    clock.advance(1s);
    EXPECT_EQ(since(windows.checks), QList<long>{0}) << "exactly one check";
    EXPECT_EQ(since(input.pastes), QList<long>{50});
    EXPECT_TRUE(userContentIsBack());
    // The whole log is compared: a restore that runs on the timer alone adds no line of its own.
    EXPECT_EQ(log.lines, (QStringList{
                             "insertion/default: Активую нотатки.txt - Mousepad (pid 777) і чекаю підтвердження",
                             "insertion/default: нотатки.txt - Mousepad активний — надсилаю Ctrl+V за 50мс",
                         }));
}

// A terminal pastes with Ctrl+Shift+V (Ctrl+V would reach the shell as "insert the
// next key literally"); every other window, named or not, with Ctrl+V.
TEST_F(InsertionServiceTest, ATerminalIsPastedIntoWithCtrlShiftV)
{
    const std::pair<QString, PasteKeys> cases[] = {
        {"Xfce4-terminal", PasteKeys::CtrlShiftV}, {"konsole", PasteKeys::CtrlShiftV},
        {"Gnome-terminal", PasteKeys::CtrlShiftV}, {"foot", PasteKeys::CtrlShiftV},
        {"Mousepad", PasteKeys::CtrlV},            {"", PasteKeys::CtrlV},
        {"XTerm", PasteKeys::CtrlV},  // binds no key to the clipboard
    };
    windows.activeFrom = start;
    for (const auto& [className, keys] : cases) {
        service.insert("Івана 3:16", AppWindow{.id = 9, .pid = 99, .name = "вікно", .className = className});
        // Long enough for the paste and the restore, so the next round does not overlap this one.
        clock.advance(1s);
        ASSERT_FALSE(input.keysSent.isEmpty()) << qPrintable(className);
        // Taking the entry out leaves the list empty, so the next round passes only if it sends
        // keys of its own.
        EXPECT_EQ(input.keysSent.takeLast(), keys) << qPrintable(className);
    }
    EXPECT_TRUE(log.lines.contains("insertion/default: вікно активний — надсилаю Ctrl+Shift+V за 50мс"));
}

TEST_F(InsertionServiceTest, RestoreComesAt400msFromTheDecision)
{
    // Checks run every 20 ms, so the one at 60 is the first to see the window active. The paste
    // follows at 60 + 50 = 110 and the restore at 60 + 400 = 460.
    windows.activeFrom = start + 60ms;
    service.insert("текст", editor);
    clock.advance(459ms);
    EXPECT_FALSE(userContentIsBack());
    clock.advance(1ms);
    EXPECT_TRUE(userContentIsBack()) << "decision at 60 ms (fourth check), restore at 460 ms";
    EXPECT_EQ(since(windows.checks), (QList<long>{0, 20, 40, 60}));
    EXPECT_EQ(since(input.pastes), QList<long>{110});
}

// A portal sends the keys one at a time, each after the desktop's answer: the restore
// waits until they are all out and a little after, or the editor would read the
// user's old content instead of the verse.
TEST_F(InsertionServiceTest, SlowKeysDelayTheRestoreUntilTheyAreOut)
{
    windows.activeFrom = start;
    // The keys start at 50 ms and are out at 550. The restore waits for the later of 400 ms after
    // the decision and 150 ms after the last key: here 550 + 150 = 700, and with instant keys 400.
    input.keysTake = 500ms;
    service.insert("текст", editor);
    clock.advance(699ms);
    EXPECT_FALSE(userContentIsBack()) << "keys out at 550 ms, so not yet";
    clock.advance(1ms);
    EXPECT_TRUE(userContentIsBack()) << "150 ms after the last key";
    EXPECT_EQ(since(input.pastes), QList<long>{50});
}

TEST_F(InsertionServiceTest, TargetNeverActive)
{
    // With no activation time the window never becomes active, and the service has to give up
    // waiting by itself.
    windows.activeFrom.reset();
    service.insert("текст", editor);
    clock.advance(2s);
    const QList<long> checks = since(windows.checks);
    // Both ends count: 600 / 20 + 1 = 31.
    ASSERT_EQ(checks.size(), 31);
    EXPECT_EQ(checks.first(), 0);
    EXPECT_EQ(checks.last(), 600) << "every 20 ms until the deadline";
    EXPECT_EQ(since(input.pastes), QList<long>{650}) << "pasted anyway";
    EXPECT_TRUE(userContentIsBack()) << "restored at about 1 s";
    EXPECT_EQ(log.lines.last(),
              "insertion/error: Не дочекався активації нотатки.txt - Mousepad за 0.6с — все одно пробую Ctrl+V");
}

TEST_F(InsertionServiceTest, NothingToGiveTheFocusTo)
{
    const std::pair<std::optional<AppWindow>, QString> cases[] = {
        {std::nullopt, "insertion/error: previousApp == nil — нема кому повертати фокус, текст лишається в буфері"},
        {AppWindow{.id = 0x800001, .pid = 4242, .name = "Lampstride", .className = "lampstride"},
         "insertion/error: previousApp виявився самим Lampstride — пропускаю вставку, щоб не зациклитись"},
    };
    for (const auto& [target, message] : cases) {
        // Both rows share one service and one log, and the comparison below is with the full log.
        log.lines.clear();
        service.insert("лишається", target);
        clock.advance(2s);
        EXPECT_EQ(log.lines, QStringList{message});
        EXPECT_TRUE(windows.activations.isEmpty());
        EXPECT_TRUE(input.pastes.isEmpty());
        // Two seconds have passed, well beyond any restore time: without a paste no restore is
        // scheduled.
        EXPECT_EQ(pasteboard.text(), "лишається") << "the text stays for pasting by hand";
        EXPECT_TRUE(pasteboard.types(0).contains("org.nspasteboard.TransientType"));
    }
}

// An insertion that never pasted leaves its snapshot unused. The user then copies
// something new; the next insertion must put that back, not the old snapshot.
TEST_F(InsertionServiceTest, AfterADeclinedInsertionTheUsersNewerCopyComesBack)
{
    // Three ways for an insertion to stop before the paste. Each is a function because the loop
    // must run it at its own point in time, on the shared fixture.
    const std::pair<const char*, std::function<void()>> declines[] = {
        {"no window to return to", [&] { service.insert("перша", std::nullopt); }},
        {"the window is our own", [&] { service.insert("перша", AppWindow{.id = 0x800001, .pid = 4242, .name = "Lampstride", .className = "lampstride"}); }},
        {"no permission to type", [&] {
             // Permission is off only during the call, so the second insertion of the round can
             // paste again.
             input.available = false;
             service.insert("перша", editor);
             input.available = true;
         }},
    };
    PasteboardItem newer;
    newer.set("text/plain", "скопійовано потім");
    for (const auto& [name, decline] : declines) {
        decline();
        clock.advance(2s);
        // Set on the pasteboard directly and not through ClipboardService, which therefore gets no
        // call telling it that its snapshot is out of date.
        pasteboard.items = {newer};  // the user copies in another program
        windows.activeFrom = clock.now();
        service.insert("друга", editor);
        clock.advance(2s);
        EXPECT_EQ(pasteboard.items, QList<PasteboardItem>{newer}) << name;
    }
}

TEST_F(InsertionServiceTest, APasteThatCannotBeSentIsLoggedAsAFailure)
{
    windows.activeFrom = start;
    input.failure = "у розкладці немає клавіші «v»";
    service.insert("Івана 3:16", editor);
    clock.advance(1s);
    EXPECT_TRUE(log.lines.contains("insertion/error: Ctrl+V не надіслано: у розкладці немає клавіші «v» — текст лишається в буфері до відновлення"))
        << log.lines.join('\n').toStdString();
    EXPECT_TRUE(userContentIsBack()) << "the restore still follows";
}

// A clipboard whose owner does not give all it declared cannot be put back: it is left
// as it is, and nothing is pasted (Ctrl+V would paste the old content).
TEST_F(InsertionServiceTest, AClipboardThatCannotBeReadWholeIsLeftAndNothingPasted)
{
    const QList<PasteboardItem> before = pasteboard.items;
    ASSERT_FALSE(before.isEmpty()) << "the user has something on the clipboard";
    // The owner still declares this type but gives no data for it, so a full snapshot cannot be
    // taken.
    pasteboard.silent = {pasteboard.types(0).first()};
    windows.activeFrom = start;
    EXPECT_EQ(service.insert("Івана 3:16", editor), TextInsertion::Outcome::ClipboardUnreadable)
        << "the panel is told, to say so";
    clock.advance(2s);
    // Compares the items themselves: the verse must never have replaced them, as there would be
    // nothing complete to restore.
    EXPECT_EQ(pasteboard.items, before);
    EXPECT_TRUE(input.pastes.isEmpty());
    EXPECT_TRUE(windows.activations.isEmpty());
    ASSERT_FALSE(log.lines.isEmpty());
    EXPECT_TRUE(log.lines.last().startsWith("insertion/error: Вміст буфера обміну не вдалося прочитати"))
        << qPrintable(log.lines.join('\n'));
}

TEST_F(InsertionServiceTest, NoPermissionToType)
{
    input.available = false;
    service.insert("вручну", editor);
    clock.advance(2s);
    EXPECT_TRUE(windows.activations.isEmpty());
    EXPECT_TRUE(input.pastes.isEmpty());
    EXPECT_EQ(pasteboard.text(), "вручну");
    // The snapshot is taken before the refusal and stays unused, since the verse is left for
    // pasting by hand.
    EXPECT_TRUE(clipboard.hasSnapshot()) << "no restore is scheduled";
    EXPECT_EQ(log.lines.first(),
              "insertion/default: Синтетичне введення не дозволено — текст лишається в буфері");
    service.insert("ще раз", editor);
    // Counts over both refused insertions: each may log its refusal, but the pointer to the
    // settings comes only with the first.
    EXPECT_EQ(log.lines.filter("налаштуваннях").size(), 1) << "the explanation is logged once";
}

TEST_F(InsertionServiceTest, TheUsersCopyWinsOverAPendingRestore)
{
    windows.activeFrom = start;
    service.insert("вставка", editor);
    // Between the paste at 50 ms and the restore due at 400, so the restore is still pending when
    // the user copies.
    clock.advance(100ms);
    clipboard.copy("скопійовано в панелі");
    clock.advance(1s);
    EXPECT_EQ(pasteboard.text(), "скопійовано в панелі");
}

TEST_F(InsertionServiceTest, ANamelessWindowIsLoggedByItsClass)
{
    windows.activeFrom = start;
    service.insert("x", AppWindow{.id = 5, .pid = 99, .name = "", .className = "Gedit"});
    // The clock has not moved between the two calls, so the first window's confirmation at index 1
    // shows that the first check runs inside insert(). The activation line falls back from name to
    // class to "?", while the confirmation shows "?" for a window that has only a class.
    service.insert("x", AppWindow{.id = 6, .pid = 98, .name = "", .className = ""});
    EXPECT_EQ(log.lines[0], "insertion/default: Активую Gedit (pid 99) і чекаю підтвердження");
    EXPECT_EQ(log.lines[1], "insertion/default: ? активний — надсилаю Ctrl+V за 50мс");
    EXPECT_EQ(log.lines[2], "insertion/default: Активую ? (pid 98) і чекаю підтвердження");
}

// Where the clipboard says when the target reads the verse, the user's content comes
// back only after that read: a busy machine's editor reads seconds late, and giving
// the clipboard back before would paste the user's old content instead of the verse.
TEST_F(InsertionServiceTest, TheClipboardComesBackOnlyOnceTheTargetHasReadTheVerse)
{
    struct Case {
        const char* name;
        std::optional<Scheduler::Duration> readAt;  // from the insertion; none: never read
        long restoredAt;
        const char* lastLine;
    };
    // The restore comes at the later of 400 ms and 100 ms after the read. A read at 60 gives 400,
    // logged as 340 ms to go; a read at 2300 gives 2400. With no read it comes 5 s after the
    // paste: 50 + 5000 = 5050.
    const Case cases[] = {
        {"an editor that reads at once", 60ms, 400, "insertion/default: нотатки.txt - Mousepad прочитав вірш — повертаю буфер обміну за 340 мс"},
        {"an editor on a busy machine", 2300ms, 2400, "insertion/default: нотатки.txt - Mousepad прочитав вірш — повертаю буфер обміну за 100 мс"},
        {"nobody reads (a terminal)", std::nullopt, 5050,
         "insertion/error: Вірш ніхто не прочитав з буфера обміну за 5 с після Ctrl+V — повертаю ваш буфер"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(userContentIsBack()) << "each case starts from the user's content";
        // Lets the fake clipboard report reads; the tests that leave this alone exercise the fixed
        // times instead.
        pasteboard.watchable = true;
        log.lines.clear();
        start = clock.now();
        windows.activeFrom = start;
        service.insert("Івана 3:16", editor);
        ASSERT_FALSE(pasteboard.targetReads()) << "nothing is watched before the key press";
        clock.advance(50ms);
        ASSERT_TRUE(pasteboard.watchedReader);
        EXPECT_EQ(pasteboard.watchedReader->id, editor.id) << "the read of the window the paste went to";
        long restoredAt = -1;
        // t follows the time since the insertion and starts at 50 because the clock has already
        // moved that far. In each step the read comes first, then the look at the clipboard, then
        // 10 ms more, so readAt and restoredAt must be multiples of 10 to be met exactly. The loop
        // ends at the first restore, or at 8 s, leaving -1.
        for (Scheduler::Duration t = 50ms; t <= 8s && restoredAt < 0; t += 10ms) {
            if (c.readAt && t == *c.readAt) {
                ASSERT_TRUE(pasteboard.targetReads());
            }
            if (userContentIsBack())
                restoredAt = static_cast<long>(t.count());
            clock.advance(10ms);
        }
        EXPECT_EQ(restoredAt, c.restoredAt);
        EXPECT_EQ(log.lines.last(), c.lastLine);
    }
}

// A writer who inserts again before the first insertion's restore: the first one's
// timers must not give the clipboard back under the second verse, which would paste
// the old content; the user's own content comes back once, after the second read.
TEST_F(InsertionServiceTest, ASecondInsertionTakesOverTheFirstOnesRestore)
{
    pasteboard.watchable = true;
    windows.activeFrom = start;
    service.insert("перша", editor);
    // The first paste went out at 50 ms and is read at 60, which makes its restore due at 400. The
    // second insertion starts at 160, before that.
    clock.advance(60ms);
    ASSERT_TRUE(pasteboard.targetReads());
    clock.advance(100ms);
    service.insert("друга", editor);
    EXPECT_EQ(pasteboard.text(), "друга");
    // The clock now stands at 1160, past the first restore's time and past 400 ms from the second
    // decision, so only the missing read holds the clipboard.
    clock.advance(1s);
    EXPECT_EQ(pasteboard.text(), "друга") << "the first restore did not come, and the second is waiting for its read";
    EXPECT_EQ(input.pastes.size(), 2);
    ASSERT_TRUE(pasteboard.targetReads());
    clock.advance(150ms);
    // The HTML comes back and not the first verse, so the second insertion kept the first one's
    // snapshot and did not take a new one of "перша".
    EXPECT_TRUE(userContentIsBack());
}
