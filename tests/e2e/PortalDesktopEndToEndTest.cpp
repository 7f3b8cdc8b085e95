// The program on GNOME Shell and KDE Plasma on Wayland, as a new user runs it: GNOME 43
// and Plasma 5.27 here, GNOME 48 and Plasma 6 in the Debian 13 root filesystem of
// tests/newest-desktops (the same tests, built there with Qt 6.8). Each desktop runs
// headless with its real portals (xdg-desktop-portal and the desktop's own back end),
// a Ukrainian layout, mousepad as the editor. Neither offers a virtual
// keyboard: Ctrl+V goes through the RemoteDesktop portal. KWin offers data-control for
// the clipboard; GNOME does not, and takes a clipboard only from the focused window.
// The test's hands are each desktop's own input interface (gnome_hands, kde_hands).

#include "BibleSource.h"
#include "BusyCores.h"
#include "GnomeDesktop.h"
#include "KdeDesktop.h"
#include "ProgramOutput.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QThread>

#include <memory>
#include <utility>

#include <linux/input-event-codes.h>

#include <algorithm>

namespace {

// The build's programs where the test user can run them.
QString binDir()
{
    return UserSession::runnableBinDir(QStringLiteral(LAMPSTRIDE_BIN_DIR));
}
const QString screenshotDir = QStringLiteral(LAMPSTRIDE_SCREENSHOT_DIR);

QString verse(const char* code, int chapter, int number)
{
    return sourceVerse(QStringLiteral(LAMPSTRIDE_BIBLE_TSV), code, chapter, number);
}

// What both desktops' tests do; each desktop's fixture below starts its own.
class PortalDesktopEndToEnd : public ::testing::Test {
protected:
    virtual PortalDesktop& desktop() = 0;
    // The start's line for the way the clipboard is handled on this desktop.
    virtual QString clipboardLine() const = 0;
    // The desktop's permission dialog, answered as its user would.
    virtual void answerPermissionDialog() = 0;
    // The program's settings file as the user left it: the tour seen.
    virtual QByteArray settingsFile() const { return "[General]\ncom.lampstride.onboardingVersionSeen=1\n"; }
    // What the desktop has set up before the program starts.
    virtual void beforeStart() {}
    // The suite's desktop replaced by a fresh one.
    virtual void restartDesktop() = 0;

    void SetUp() override
    {
        // A case that failed may have left the desktop in any state (a key held down,
        // the focus nowhere): the next case starts on a fresh one, its result its own.
        if (std::exchange(spoiledSuite, QString()) == suiteName())
            restartDesktop();
        ASSERT_TRUE(desktop().isRunning()) << qPrintable(desktop().error());
        std::printf("%s, the portal's RemoteDesktop version %u\n", qPrintable(desktop().desktopVersion()),
                    desktop().remoteDesktopVersion());
        QDir().mkpath(screenshotDir);
        ASSERT_TRUE(desktop().writeAsUser(desktop().home() + "/config/com.lampstride.Lampstride.ini", settingsFile()));
        // Something of the user's own on the clipboard.
        ASSERT_EQ(desktop().run("wl-copy", {userClipboard}).exitCode, 0);
        ASSERT_TRUE(waitUntil([&] { return clipboard() == userClipboard; }, 5000)) << "the user's clipboard is set";

        // mousepad has the keyboard and the layout is Ukrainian: a key typed reaches its
        // file as a Cyrillic letter (read back), and is taken away again.
        note = desktop().home() + "/note.txt";
        ASSERT_TRUE(desktop().writeAsUser(note, ""));
        editor = desktop().start("mousepad", {note});
        ASSERT_TRUE(waitUntil([&] {
            desktop().tap({KEY_S});
            return editorText().endsWith(QStringLiteral("і"));
        }, 20000)) << "mousepad has the keyboard and types Ukrainian: " << qPrintable(editorText());
        ASSERT_TRUE(desktop().chord({KEY_LEFTCTRL, KEY_A}) && desktop().tap({KEY_BACKSPACE}));
        ASSERT_TRUE(waitUntil([&] { return editorText().isEmpty(); }, 5000)) << "the probe is gone";

        beforeStart();
        if (HasFatalFailure())
            return;
        startProgram();
        if (HasFatalFailure())
            return;
        // The start asks for the permission (version 1 of the portal remembers none).
        for (int attempt = 0; attempt < 3 && !waitForLog("введення дозволено", 2500); ++attempt)
            answerPermissionDialog();
        ASSERT_TRUE(log.contains("введення дозволено")) << "the desktop's dialog was answered: " << qPrintable(log);
    }

    // The program as the user starts it, until it is ready, each back end read back.
    void startProgram()
    {
        QProcessEnvironment env = desktop().environment();
        env.insert("QT_LOGGING_RULES", "com.lampstride.Lampstride.panel.focus.debug=true;"
                                       "com.lampstride.Lampstride.panel.rows.debug=true");
        app = desktop().startWith(env, binDir() + "/lampstride", {});
        ASSERT_TRUE(waitForLog("Lampstride готовий", 20000)) << qPrintable(log);
        ASSERT_TRUE(log.contains(desktop().remoteDesktopVersion() >= 2 ? "портал RemoteDesktop (дозвіл дає робочий стіл і"
                                                                          : "портал RemoteDesktop версії 1"))
            << qPrintable(log);
        ASSERT_TRUE(log.contains(clipboardLine())) << qPrintable(log);
        // The program reads the keys in the compositor's own keymap (not through X11),
        // the user's Ukrainian layout first in it.
        EXPECT_TRUE(log.contains("розкладки клавіатури композитора: Ukrainian")) << qPrintable(log);
    }

    // Version 2 of the portal (GNOME 46 and later, Plasma 6) hands out a restore token,
    // which the program keeps: the next start asks nothing and types at once.
    void permissionRememberedAcrossAStart()
    {
        if (desktop().remoteDesktopVersion() < 2)
            GTEST_SKIP() << "version " << desktop().remoteDesktopVersion() << " of the portal remembers nothing";
        QFile settings(desktop().home() + "/config/com.lampstride.Lampstride.ini");
        ASSERT_TRUE(waitUntil([&] {
            settings.open(QIODevice::ReadOnly);
            const bool kept = settings.readAll().contains("remoteDesktopRestoreToken=");
            settings.close();
            return kept;
        }, 5000)) << "the token is kept";
        app->kill();
        app->waitForFinished(3000);
        log.clear();
        said.restart();
        startProgram();
        if (HasFatalFailure())
            return;
        // No dialog is answered: a dialog would leave the permission waiting.
        ASSERT_TRUE(waitForLog("введення дозволено", 15000)) << "the second start asked nothing: " << qPrintable(log);
        insertJohn316(nullptr, screenshotName("second-start"));
        ASSERT_TRUE(waitForLog("прочитав вірш — повертаю буфер обміну", 10000)) << qPrintable(log);
        EXPECT_EQ(editorText(), quoted(verse("JHN", 3, 16), "Івана 3:16"));
    }
    virtual QString screenshotName(const char* what) const = 0;

    // The user copies a word in the editor (a GTK program) and inserts right after: the
    // verse lands, and what the editor put on the clipboard comes back.
    void copyInTheEditorThenInsert()
    {
        ASSERT_TRUE(desktop().typeUkrainian("любов"));
        ASSERT_TRUE(desktop().chord({KEY_LEFTCTRL, KEY_A}) && desktop().chord({KEY_LEFTCTRL, KEY_C}));
        ASSERT_TRUE(waitUntil([&] { return clipboard() == QStringLiteral("любов"); }, 3000))
            << "mousepad copied its selection: " << qPrintable(clipboard());
        ASSERT_TRUE(desktop().tap({KEY_END}));
        readLog();
        const qsizetype reads = log.count("прочитав вірш — повертаю буфер обміну");
        insertJohn316();
        ASSERT_TRUE(waitForLog("прочитав вірш — повертаю буфер обміну", 10000, reads + 1)) << "the editor read the verse";
        EXPECT_TRUE(waitUntil([&] { return clipboard() == QStringLiteral("любов"); }, 4000))
            << "the editor's copy is back: " << qPrintable(clipboard());
        EXPECT_EQ(editorText(), QStringLiteral("любов") + quoted(verse("JHN", 3, 16), "Івана 3:16"));
    }

    void TearDown() override
    {
        if (HasFailure()) {
            spoiledSuite = suiteName();
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            const QString failed = screenshotDir + "/failed-" + QString::fromUtf8(test->test_suite_name()) + "-"
                + QString::fromUtf8(test->name());
            desktop().screenshot().save(failed + ".png");
            readLog();
            std::fprintf(stderr, "--- lampstride said:\n%s\n", qPrintable(log));
            // Also kept beside the screenshot, for a run whose output is cut short.
            QFile kept(failed + ".log");
            if (kept.open(QIODevice::WriteOnly))
                kept.write(log.toUtf8());
        }
        for (auto* process : {app.get(), editor.get()}) {
            if (process) {
                process->kill();
                process->waitForFinished(3000);
            }
        }
    }

    void readLog()
    {
        if (!app)
            return;
        log += said.readNew(*app);
    }
    bool waitForLog(const QString& text, int timeoutMs = 5000, qsizetype times = 1)
    {
        return waitUntil([&] {
            readLog();
            return log.count(text) >= times;
        }, timeoutMs);
    }

    QString clipboard() { return QString::fromUtf8(desktop().run("wl-paste", {"--no-newline"}).out); }

    // The editor's text, saved by Ctrl+S: read once the file is newer than before the keys
    // (or after a second and a half, as an editor need not write a text it has saved).
    QString editorText()
    {
        const QDateTime saved = QFileInfo(note).lastModified();
        desktop().chord({KEY_LEFTCTRL, KEY_S});
        waitUntil([&] { return QFileInfo(note).lastModified() != saved; }, 1500);
        QFile file(note);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    // `lampstride --toggle`, as a desktop shortcut runs it (or the keys of `shortcut`,
    // pressed); the panel takes the keyboard.
    void openPanel(const QList<uint>& shortcut = {})
    {
        readLog();
        const qsizetype focused = log.count("панель має фокус клавіатури");
        QElapsedTimer opening;
        opening.start();
        if (shortcut.isEmpty())
            ASSERT_EQ(desktop().run(binDir() + "/lampstride", {"--toggle"}).exitCode, 0);
        else
            ASSERT_TRUE(desktop().chord(shortcut));
        ASSERT_TRUE(waitForLog("панель має фокус клавіатури", 5000, focused + 1)) << "the panel has the keyboard";
        panelOpenings.append(opening.elapsed());
        // A panel opened again within 10 s keeps its query: the user selects it first.
        ASSERT_TRUE(desktop().chord({KEY_LEFTCTRL, KEY_A}));
    }

    // "ів 3:16" and Return: the paste goes out. Return → Ctrl+V sent into `took`.
    void insertJohn316(qint64* took = nullptr, const QString& shot = QString(), const QList<uint>& shortcut = {})
    {
        openPanel(shortcut);
        if (HasFatalFailure())
            return;
        readLog();
        const qsizetype answered = log.count("рядки для «ів 3:16»");
        ASSERT_TRUE(desktop().typeUkrainian("ів 3:16"));
        ASSERT_TRUE(waitForLog("рядки для «ів 3:16»", 5000, answered + 1)) << "the verse is in the panel: " << qPrintable(log);
        if (!shot.isEmpty())
            desktop().screenshot().save(screenshotDir + "/" + shot + ".png");
        readLog();
        const qsizetype pastes = log.count("надсилаю Ctrl+V");
        const qsizetype restores = log.count("повертаю");
        QElapsedTimer timer;
        timer.start();
        ASSERT_TRUE(desktop().tap({KEY_ENTER}));
        ASSERT_TRUE(waitForLog("надсилаю Ctrl+V", 5000, pastes + 1)) << qPrintable(log);
        if (took)
            *took = timer.elapsed();
        // The portal's keys go out, the editor reads the verse (or nobody does, for 5 s),
        // and the user's clipboard is on its way back.
        ASSERT_TRUE(waitForLog("повертаю", 10000, restores + 1)) << qPrintable(log.right(2000));
    }

    // Twenty in a row, as someone writing a sermon inserts them, on a machine kept busy:
    // every verse exact, not one stray character, the user's text back on the clipboard
    // after each — once the editor has read the verse — and no key left down afterwards
    // (a letter typed after the run arrives as itself).
    void twentyInsertions(const QString& name)
    {
        const QString one = quoted(verse("JHN", 3, 16), "Івана 3:16");
        // Five on an idle machine for the figures, then twenty with every core busy.
        constexpr int idleRounds = 5;
        std::unique_ptr<BusyCores> load;
        readLog();
        const qsizetype reads = log.count("прочитав вірш — повертаю буфер обміну");
        QList<qint64> times;
        for (int round = 0; round < idleRounds + 20; ++round) {
            if (round == idleRounds) {
                printFigures("idle", times);
                times.clear();
                load = std::make_unique<BusyCores>();
                ASSERT_TRUE(load->isBusy()) << "every core is kept busy";
            }
            qint64 took = 0;
            readLog();
            const qsizetype roundStart = log.size();
            insertJohn316(&took, round == idleRounds ? QStringLiteral("%1-panel").arg(name) : QString());
            if (HasFatalFailure())
                return;
            times.append(took);
            if (!waitForLog("прочитав вірш — повертаю буфер обміну", 10000, reads + round + 1)) {
                // What the program said of this round, and where a key typed now goes
                // (into the editor as a letter, or not at all: a key held down, the focus
                // elsewhere).
                const QString before = editorText();
                desktop().tap({KEY_S});
                FAIL() << "round " << round << ": the editor did not read the verse; the program said:\n"
                       << qPrintable(log.mid(roundStart)) << "\na letter typed now makes the editor's text end "
                       << qPrintable(editorText().right(20)) << " (before: " << qPrintable(before.right(20)) << ")";
            }
            ASSERT_TRUE(waitUntil([&] { return clipboard() == userClipboard; }, 3000))
                << "round " << round << ": the user's clipboard is back: " << qPrintable(clipboard());
        }
        const QString text = editorText();
        EXPECT_EQ(text.count(one), idleRounds + 20) << qPrintable(text.left(400));
        EXPECT_EQ(text, one.repeated(idleRounds + 20)) << "nothing but the verses";

        desktop().tap({KEY_S});
        EXPECT_TRUE(waitUntil([&] { return editorText().endsWith(one + QStringLiteral("і")); }, 3000))
            << "a letter typed afterwards arrives as itself: no Control or V left down";
        desktop().screenshot().save(screenshotDir + "/" + name + "-after.png");

        printFigures("both cores busy", times);
    }

    // The figures of the rounds since the last: `--toggle` → the panel has the keyboard,
    // and Return → Ctrl+V sent.
    void printFigures(const char* load, QList<qint64> returnToPaste)
    {
        QList<qint64> opening = std::exchange(panelOpenings, {});
        for (QList<qint64>* times : {&opening, &returnToPaste})
            std::sort(times->begin(), times->end());
        if (opening.isEmpty() || returnToPaste.isEmpty())
            return;
        std::printf("%s, %s: --toggle → panel focused median %lld ms (max %lld); Return → Ctrl+V sent median %lld ms "
                    "(max %lld), %lld rounds\n",
                    qPrintable(desktop().desktopVersion()), load, static_cast<long long>(opening[opening.size() / 2]),
                    static_cast<long long>(opening.last()), static_cast<long long>(returnToPaste[returnToPaste.size() / 2]),
                    static_cast<long long>(returnToPaste.last()), static_cast<long long>(returnToPaste.size()));
        std::fflush(stdout);
    }

    // Where the panel shows: the part of the screen that changes while a query is typed
    // into it (the field's text, the rows that come, the panel growing downwards; nothing
    // outside it changes, as the focus stays in the panel). `after` is the screen then.
    // The desktop's bars at the screen's top and bottom edges are left out: their clock
    // may turn a minute between the two pictures (GNOME's did, at y 11).
    QRect panelAreaWhileTyping(const QString& query, QImage* after)
    {
        openPanel();
        if (HasFatalFailure())
            return {};
        const QImage before = desktop().screenshot().convertToFormat(QImage::Format_RGB32);
        const QString rows = QStringLiteral("рядки для «%1»").arg(query);
        readLog();
        const qsizetype answered = log.count(rows);
        if (!desktop().typeUkrainian(query))
            return {};
        // The picture shows the typed query and its rows once they are in and it differs
        // from the one before (each desktop's screenshot() waits for its own frames to settle).
        if (!waitForLog(rows, 5000, answered + 1))
            return {};
        waitUntil([&] {
            *after = desktop().screenshot().convertToFormat(QImage::Format_RGB32);
            return *after != before;
        }, 8000, 300);
        if (before.size() != after->size() || before.isNull())
            return {};
        constexpr int barHeight = 48;
        QRect area;
        for (int y = barHeight; y < after->height() - barHeight; ++y) {
            for (int x = 0; x < after->width(); ++x) {
                if (before.pixel(x, y) != after->pixel(x, y))
                    area |= QRect(x, y, 1, 1);
            }
        }
        return area;
    }

    // Opened, closed and opened again: centred across the screen each time, its top well
    // below the top bar and above the lower part (a compositor centres the window at the
    // size it first has; the panel then grows downwards with its rows).
    void panelOpensCentredTwice(const QString& shot)
    {
        const QStringList queries = {QStringLiteral("ів 3:16"), QStringLiteral("пс 23")};
        for (int round = 0; round < 2; ++round) {
            QImage screen;
            const QRect pictured = panelAreaWhileTyping(queries[round], &screen);
            if (HasFatalFailure())
                return;
            // Where the compositor says where the panel is (KWin 6, whose pictures come
            // late or not at all after the panel opens again), that place counts.
            const QRect panel = desktop().activeWindowGeometry().value_or(pictured);
            if (round == 0)
                screen.save(screenshotDir + "/" + shot + ".png");
            std::printf("round %d: the panel changed at %d,%d %dx%d on a %dx%d screen\n", round, panel.x(), panel.y(),
                        panel.width(), panel.height(), screen.width(), screen.height());
            ASSERT_GE(panel.width(), 400) << "the panel was found on the screen";
            EXPECT_NEAR(panel.center().x(), screen.width() / 2, 40) << "round " << round;
            EXPECT_GT(panel.top(), screen.height() / 4) << "round " << round;
            EXPECT_LT(panel.top(), screen.height() * 3 / 5) << "round " << round;
            // Closed by the shortcut's command before the next round opens it anew.
            readLog();
            const qsizetype left = log.count("панель без фокуса");
            ASSERT_EQ(desktop().run(binDir() + "/lampstride", {"--toggle"}).exitCode, 0);
            ASSERT_TRUE(waitForLog("панель без фокуса", 5000, left + 1)) << "the panel is closed";
        }
    }

    // The user's image on the clipboard, read back.
    void copyImage(const QByteArray& png)
    {
        const QString file = desktop().home() + "/copied.png";
        ASSERT_TRUE(desktop().writeAsUser(file, png));
        ASSERT_EQ(desktop().run("sh", {"-c", "wl-copy --type image/png < " + file}).exitCode, 0);
        ASSERT_TRUE(waitUntil([&] { return desktop().run("wl-paste", {"--list-types"}).out.contains("image/png"); }, 5000))
            << "the user copied an image";
    }

    const QString userClipboard = QStringLiteral("мій власний буфер");
    // The suite whose last case failed.
    static inline QString spoiledSuite;
    static QString suiteName() { return QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()); }
    QList<qint64> panelOpenings;  // ms from the shortcut to the panel's focus, since last printed
    QString note;
    QString log;
    ProgramOutput said;  // what `app` wrote, decoded as one stream
    std::unique_ptr<QProcess> editor;
    std::unique_ptr<QProcess> app;
};

class GnomeEndToEnd : public PortalDesktopEndToEnd {
protected:
    static void SetUpTestSuite() { gnome = new GnomeDesktop({QStringLiteral("ua"), binDir() + "/gnome_hands"}); }
    static void TearDownTestSuite()
    {
        delete gnome;
        gnome = nullptr;
    }
    PortalDesktop& desktop() override { return *gnome; }
    void restartDesktop() override
    {
        TearDownTestSuite();
        SetUpTestSuite();
    }
    QString screenshotName(const char* what) const override { return QStringLiteral("64-gnome-%1").arg(what); }
    QString clipboardLine() const override { return QStringLiteral("буфер обміну — через Qt: ваш попередній вміст"); }
    // "Allow remote interaction", then Share (the dialog is centred on the 1280×800 screen).
    void answerPermissionDialog() override
    {
        if (gnome->desktopMajor() >= 46) {
            // "Remote Desktop": "Remember This Selection" ticked as it comes, the "Allow
            // Remote Interaction" switch (turned on only where the picture shows it off:
            // a second click would turn it off again), Share in the header bar.
            const QColor track = gnome->screenshot().pixelColor(932, 365);
            if (!(track.blue() > 180 && track.red() < 120))
                clickAt(944, 365);
            clickAt(987, 230);
            return;
        }
        clickAt(820, 340);
        QThread::msleep(300);
        clickAt(842, 288);
    }
    void clickAt(int x, int y)
    {
        ASSERT_TRUE(gnome->hands("move -4000 -4000") && gnome->hands(QStringLiteral("move %1 %2").arg(x).arg(y))
                    && gnome->hands("click"));
    }

    static GnomeDesktop* gnome;
};
GnomeDesktop* GnomeEndToEnd::gnome = nullptr;

// The layouts a Ukrainian user of Plasma has: Ukrainian in use, English beside it (with
// Ukrainian alone KWin gives GTK no Latin key for any Ctrl shortcut — Ctrl+S and Ctrl+V
// do nothing in mousepad, typed by hand as much as by the program).
class KdeEndToEnd : public PortalDesktopEndToEnd {
protected:
    static void SetUpTestSuite()
    {
        kde = new KdeDesktop({QStringLiteral("ua,us"), binDir() + "/kde_hands", binDir() + "/kde_screenshot"});
    }
    static void TearDownTestSuite()
    {
        delete kde;
        kde = nullptr;
    }
    PortalDesktop& desktop() override { return *kde; }
    void restartDesktop() override
    {
        TearDownTestSuite();
        SetUpTestSuite();
    }
    QString screenshotName(const char* what) const override { return QStringLiteral("65-kde-%1").arg(what); }
    QString clipboardLine() const override { return QStringLiteral("буфер обміну — data-control"); }
    // "Remote control requested": Share has the keyboard.
    void answerPermissionDialog() override { ASSERT_TRUE(kde->tap({KEY_ENTER})); }

    static KdeDesktop* kde;
};
KdeDesktop* KdeEndToEnd::kde = nullptr;

}  // namespace

TEST_F(GnomeEndToEnd, TwentyInsertionsLandExactlyAndGiveTheClipboardBack)
{
    twentyInsertions(QStringLiteral("60-gnome"));
}

TEST_F(GnomeEndToEnd, ACopyInTheEditorThenAnInsertion)
{
    copyInTheEditorThenInsert();
}

TEST_F(KdeEndToEnd, ACopyInTheEditorThenAnInsertion)
{
    copyInTheEditorThenInsert();
}

TEST_F(GnomeEndToEnd, ThePermissionIsAskedOnceAndTheNextStartTypesAtOnce)
{
    permissionRememberedAcrossAStart();
}

TEST_F(KdeEndToEnd, ThePermissionIsAskedOnceAndTheNextStartTypesAtOnce)
{
    permissionRememberedAcrossAStart();
}

// An image cannot come back on GNOME (only the focused window may set the clipboard,
// and only the verse's formats can be offered with it): the verse still lands, and the
// log names what is lost.
TEST_F(GnomeEndToEnd, AnImageIsNamedAsLostAndTheVerseStillLands)
{
    copyImage(smallPng());
    insertJohn316();
    EXPECT_TRUE(waitForLog("інше (image/png) не повернеться")) << qPrintable(log);
    EXPECT_EQ(editorText(), quoted(verse("JHN", 3, 16), "Івана 3:16"));
}

// GNOME puts a new window in its first free spot from the top-left corner; the panel
// asks to be placed as a dialog is, centred.
TEST_F(GnomeEndToEnd, ThePanelOpensCentredOnTheScreen)
{
    panelOpensCentredTwice(QStringLiteral("61-gnome-panel-centred"));
}

TEST_F(KdeEndToEnd, ThePanelOpensCentredOnTheScreen)
{
    panelOpensCentredTwice(QStringLiteral("63-kde-panel-centred"));
}

TEST_F(KdeEndToEnd, TwentyInsertionsLandExactlyAndGiveTheClipboardBack)
{
    twentyInsertions(QStringLiteral("62-kde"));
}

// Through data-control an image comes back whole, byte for byte.
TEST_F(KdeEndToEnd, AnImageOnTheClipboardComesBackWhole)
{
    const QByteArray png = smallPng();
    copyImage(png);
    insertJohn316();
    EXPECT_TRUE(waitUntil([&] { return desktop().run("wl-paste", {"--type", "image/png"}).out == png; }, 4000))
        << "the image is back: " << qPrintable(desktop().run("wl-paste", {"--list-types"}).out);
    EXPECT_EQ(editorText(), quoted(verse("JHN", 3, 16), "Івана 3:16"));
}

// Text selected in mousepad (KWin announces it as the primary selection) and copied
// with Ctrl+C while the program runs: this crashed the program on KWin before.
TEST_F(KdeEndToEnd, SelectingAndCopyingInTheEditorWhileTheProgramRuns)
{
    ASSERT_TRUE(desktop().typeUkrainian("любов"));
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(desktop().chord({KEY_LEFTCTRL, KEY_A}) && desktop().chord({KEY_LEFTCTRL, KEY_C}));
        ASSERT_TRUE(waitUntil([&] { return clipboard() == QStringLiteral("любов"); }, 3000))
            << "mousepad copied its selection: " << qPrintable(clipboard());
        ASSERT_EQ(desktop().run("wl-copy", {userClipboard}).exitCode, 0);
        ASSERT_TRUE(waitUntil([&] { return clipboard() == userClipboard; }, 3000));
    }
    ASSERT_FALSE(app->waitForFinished(1000)) << "the program outlives selections and copies (exit " << app->exitCode() << ")";
    desktop().tap({KEY_END});
    insertJohn316();
    EXPECT_TRUE(waitUntil([&] { return clipboard() == userClipboard; }, 4000)) << qPrintable(clipboard());
    EXPECT_EQ(editorText(), QStringLiteral("любов") + quoted(verse("JHN", 3, 16), "Івана 3:16"));
}

namespace {

// The user agreed earlier (in the tour or Settings) that the program binds its shortcut
// in the desktop's own settings.
const QByteArray agreedToDesktopBinding =
    "[General]\ncom.lampstride.onboardingVersionSeen=1\ncom.lampstride.desktopShortcutAgreed=true\n";

const QList<uint> metaAltB{KEY_LEFTMETA, KEY_LEFTALT, KEY_B};

// Plasma as it ships: KRunner holds Alt+Space in KDE's shortcut service.
class KdeShortcutEndToEnd : public KdeEndToEnd {
protected:
    QByteArray settingsFile() const override { return agreedToDesktopBinding; }
    void beforeStart() override
    {
        const QString altSpace = QString::number(QKeyCombination(Qt::AltModifier, Qt::Key_Space).toCombined());
        kglobalaccel({"doRegister", "as", "4", "org.kde.krunner.desktop", "_launch", "KRunner", "KRunner"});
        kglobalaccel({"setShortcut", "asaiu", "4", "org.kde.krunner.desktop", "_launch", "KRunner", "KRunner", "1",
                      altSpace, "6"});
        ASSERT_EQ(kglobalaccel({"isGlobalShortcutAvailable", "is", altSpace, "com.lampstride.Lampstride"}),
                  "b false") << "KRunner holds Alt+Space";
    }

    QString kglobalaccel(const QStringList& call)
    {
        return QString::fromUtf8(desktop().run("busctl", QStringList{"--user", "call", "org.kde.kglobalaccel", "/kglobalaccel",
                                                                     "org.kde.KGlobalAccel"} + call).out).trimmed();
    }
};

// GNOME as it ships: its window menu holds Alt+Space.
class GnomeShortcutEndToEnd : public GnomeEndToEnd {
protected:
    QByteArray settingsFile() const override { return agreedToDesktopBinding; }
    void beforeStart() override
    {
        ASSERT_EQ(gsettings({"get", "org.gnome.desktop.wm.keybindings", "activate-window-menu"}), "['<Alt>space']");
    }

    QString gsettings(const QStringList& arguments)
    {
        return QString::fromUtf8(desktop().run("gsettings", arguments).out).trimmed();
    }
};

}  // namespace

// KDE: the program's shortcut in KDE's own service, where System Settings shows it;
// KRunner's Alt+Space is left alone and a free stand-in is bound instead.
TEST_F(KdeShortcutEndToEnd, TheShortcutBoundInKdeOpensThePanel)
{
    // The holder as KDE's shortcut service names it.
    EXPECT_TRUE(log.contains("Комбінацію Alt+Space уже використовує KRunner — пошук відкриває Meta+Alt+B")) << qPrintable(log);
    EXPECT_TRUE(log.contains("Lampstride готовий: Meta+Alt+B відкриває пошук (комбінацію прив’язано в налаштуваннях KDE)"))
        << qPrintable(log);
    const QString metaAltBCode = QString::number(QKeyCombination(Qt::MetaModifier | Qt::AltModifier, Qt::Key_B).toCombined());
    EXPECT_EQ(kglobalaccel({"shortcut", "as", "4", "com.lampstride.Lampstride", "toggleSearchPanel", "Lampstride", "x"}),
              "ai 1 " + metaAltBCode);
    insertJohn316(nullptr, QStringLiteral("63-kde-shortcut"), metaAltB);
    EXPECT_EQ(editorText(), quoted(verse("JHN", 3, 16), "Івана 3:16"));
}

// GNOME: one of the user's custom shortcuts, run by GNOME's key daemon as
// `lampstride --toggle`; the window menu's Alt+Space is left alone.
TEST_F(GnomeShortcutEndToEnd, TheShortcutBoundInGnomeOpensThePanel)
{
    EXPECT_TRUE(log.contains("Комбінацію Alt+Space уже використовує інша програма — пошук відкриває Meta+Alt+B")) << qPrintable(log);
    const QString path = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/lampstride/";
    EXPECT_EQ(gsettings({"get", "org.gnome.settings-daemon.plugins.media-keys", "custom-keybindings"}), "['" + path + "']");
    EXPECT_EQ(gsettings({"get", "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding:" + path, "binding"}),
              "'<Super><Alt>b'");
    insertJohn316(nullptr, QStringLiteral("61-gnome-shortcut"), metaAltB);
    EXPECT_EQ(editorText(), quoted(verse("JHN", 3, 16), "Івана 3:16"));
}
