// The program in a Wayland session: a headless sway (its stock configuration, Alt+Space
// bound to `lampstride --toggle`), mousepad running natively, the program's panel as a
// floating window, Ctrl+V through its virtual keyboard, the clipboard read back with
// wl-clipboard and the screen with grim.

#include "BibleSource.h"
#include "BusyCores.h"

#include <memory>
#include "DesktopProcess.h"
#include "ProgramOutput.h"
#include "Screenshot.h"
#include "SwayDesktop.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDeadlineTimer>
#include <QImage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>


namespace {

// The build's programs where the test user can run them.
QString binDir()
{
    return UserSession::runnableBinDir(QStringLiteral(LAMPSTRIDE_BIN_DIR));
}
const QString screenshotDir = QStringLiteral(LAMPSTRIDE_SCREENSHOT_DIR);
const QString panelId = QStringLiteral("com.lampstride.Lampstride");

QString verse(const char* code, int chapter, int number)
{
    return sourceVerse(QStringLiteral(LAMPSTRIDE_BIBLE_TSV), code, chapter, number);
}



class WaylandEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() { startDesktop(QStringLiteral("us,ua")); }
    static void startDesktop(const QString& layout)
    {
        desktop = new SwayDesktop({layout, binDir() + "/lampstride --toggle", binDir() + "/wayland_keys"});
        QDir().mkpath(screenshotDir);
    }
    static void TearDownTestSuite()
    {
        delete desktop;
        desktop = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(desktop->isRunning()) << qPrintable(desktop->error());
        // A user who has seen the tour, with something of their own on the clipboard.
        writeAsUser(desktop->home() + "/config/com.lampstride.Lampstride.ini",
                    "[General]\ncom.lampstride.onboardingVersionSeen=1\n");
        ASSERT_EQ(desktop->run("wl-copy", {userClipboard}).exitCode, 0);
        ASSERT_TRUE(waitUntil([&] { return clipboard() == userClipboard; }, 3000)) << "the user's clipboard is set";

        note = desktop->home() + "/note.txt";
        writeAsUser(note, "");
        editor = desktop->start("mousepad", {note});
        ASSERT_TRUE(waitUntil([&] { return desktop->focusedAppId() == "mousepad"; }, 15000)) << "mousepad has the focus";

        log.clear();
        said.restart();
        app = desktop->start(binDir() + "/lampstride", {});
        ASSERT_TRUE(waitForLog("Lampstride готовий", 15000)) << qPrintable(log);
        // No client can grab keys on Wayland: the line says what to bind, not that it works.
        EXPECT_TRUE(log.contains("Lampstride готовий: пошук відкриває команда «lampstride --toggle» — призначте їй Alt+Space"))
            << qPrintable(log);
        EXPECT_FALSE(log.contains("Alt+Space відкриває пошук")) << qPrintable(log);
        ASSERT_TRUE(log.contains("Сеанс Wayland: Ctrl+V — віртуальна клавіатура Wayland; буфер обміну — data-control"))
            << qPrintable(log);
    }

    void TearDown() override
    {
        if (HasFailure()) {
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            desktop->screenshot().save(screenshotDir + "/failed-" + QString::fromUtf8(test->name()) + ".png");
            readLog();
            std::fprintf(stderr, "--- lampstride said:\n%s\n%s", qPrintable(log),
                         app ? app->readAllStandardOutput().constData() : "");
            if (app && app->state() == QProcess::NotRunning)
                std::fprintf(stderr, "(it exited with %d: %s)\n", app->exitCode(), qPrintable(app->errorString()));
        }
        for (auto* process : {app.get(), editor.get()}) {
            if (process) {
                process->kill();
                process->waitForFinished(3000);
            }
        }
    }

    void writeAsUser(const QString& path, const QByteArray& contents)
    {
        ASSERT_TRUE(desktop->writeAsUser(path, contents)) << qPrintable(path);
    }

    void readLog()
    {
        if (!app)
            return;
        log += said.readNew(*app);
    }
    bool waitForLog(const QString& text, int timeoutMs = 5000)
    {
        return waitUntil([&] {
            readLog();
            return log.contains(text);
        }, timeoutMs);
    }

    QString clipboard() { return QString::fromUtf8(desktop->run("wl-paste", {"--no-newline"}).out); }
    bool panelShown() { return desktop->isShown(panelId); }

    // Alt+Space, as the user presses it: sway runs `lampstride --toggle`.
    void openPanel()
    {
        QElapsedTimer opening;
        opening.start();
        ASSERT_TRUE(desktop->press({"alt+space"}));
        ASSERT_TRUE(waitUntil([&] { return panelShown() && desktop->focusedAppId() == panelId; }, 5000, 5))
            << "the panel shows with the focus";
        // (sway's binding runs `lampstride --toggle`; the time includes reading sway's tree)
        std::printf("sway, %s: Alt+Space → panel focused %lld ms\n", BusyCores::anyRunning() ? "both cores busy" : "idle",
                    static_cast<long long>(opening.elapsed()));
    }

    // `query` typed into the panel, and its rows shown there (the panel says so in its
    // debug log).
    void typeAndWaitForRows(const QString& query)
    {
        readLog();
        const QString rows = QStringLiteral("рядки для «%1»").arg(query);
        const qsizetype before = log.count(rows);
        ASSERT_TRUE(desktop->type(query));
        ASSERT_TRUE(waitUntil([&] {
            readLog();
            return log.count(rows) > before;
        }, 5000)) << "the rows of " << qPrintable(query) << " are in the panel: " << qPrintable(log);
    }

    // The panel opened by the binding, `query` typed and Return: the panel hides and
    // the paste goes out.
    void insertThroughPanel(const QString& query)
    {
        openPanel();
        typeAndWaitForRows(query);
        ASSERT_TRUE(desktop->press({"Return"}));
        ASSERT_TRUE(waitUntil([&] { return !panelShown(); }, 5000));
        EXPECT_TRUE(waitForLog("надсилаю Ctrl+V"));
    }

    // The editor's text, saved by Ctrl+S.
    QString editorText()
    {
        QString text;
        for (int attempt = 0; attempt < 3 && text.isEmpty(); ++attempt) {
            desktop->press({"ctrl+s"});
            waitUntil([&] {
                QFile file(note);
                file.open(QIODevice::ReadOnly);
                text = QString::fromUtf8(file.readAll());
                return !text.isEmpty();
            }, 1500);
        }
        return text;
    }

    // After Return: the panel hides, the paste follows, the editor reads the verse, and
    // then, not before, the user's clipboard comes back.
    bool insertionFinished()
    {
        if (!waitUntil([&] { return !panelShown(); }, 5000))
            return false;
        if (!waitForLog("надсилаю Ctrl+V"))
            return false;
        if (!waitForLog("прочитав вірш — повертаю буфер обміну", 10000))
            return false;
        return waitUntil([&] { return clipboard() == userClipboard; }, 3000);
    }

    void shot(const QString& name) { EXPECT_TRUE(desktop->screenshot().save(screenshotDir + "/" + name + ".png")) << qPrintable(name); }

    static SwayDesktop* desktop;
    const QString userClipboard = QStringLiteral("мій власний буфер");
    QString note;
    QString log;
    ProgramOutput said;  // what `app` wrote, decoded as one stream
    std::unique_ptr<QProcess> editor;
    std::unique_ptr<QProcess> app;
};

SwayDesktop* WaylandEndToEnd::desktop = nullptr;

}  // namespace

TEST_F(WaylandEndToEnd, TheChapterViewAndEscapeWorkAsOnX11)
{
    openPanel();
    typeAndWaitForRows("пс 23:1");
    ASSERT_TRUE(desktop->press({"Right"}));
    shot("51-sway-chapter");  // (a picture of the screen once it has settled)
    // Shift+Down takes the next verse too; Return inserts both.
    ASSERT_TRUE(desktop->press({"shift+Down", "Return"}));
    EXPECT_TRUE(insertionFinished());
    EXPECT_TRUE(editorText().endsWith("(Псалми 23:1–2)")) << qPrintable(editorText());

    // Escape steps back (the panel opened again within 10 s holds the last chapter) and
    // clears the field; the binding hides the panel again; nothing is inserted.
    openPanel();
    ASSERT_TRUE(desktop->type("любов"));
    ASSERT_TRUE(desktop->press({"Escape", "Escape"}));
    shot("52-sway-cleared");
    ASSERT_TRUE(desktop->press({"alt+space"}));
    EXPECT_TRUE(waitUntil([&] { return !panelShown(); }, 3000)) << "the binding toggles the panel away";
    EXPECT_EQ(desktop->focusedAppId(), "mousepad");
    EXPECT_EQ(clipboard(), userClipboard);
}

// A clipboard holding an image only: it comes back whole after the verse went in,
// read and given back through data-control while the editor has the focus.
TEST_F(WaylandEndToEnd, AnImageOnTheClipboardComesBackWhole)
{
    const QByteArray png = smallPng();
    const QString file = desktop->home() + "/copied.png";
    writeAsUser(file, png);
    ASSERT_EQ(desktop->run("sh", {"-c", "wl-copy --type image/png < " + file}).exitCode, 0);
    ASSERT_TRUE(waitUntil([&] { return desktop->run("wl-paste", {"--list-types"}).out.trimmed() == "image/png"; }, 3000))
        << "the user copied an image";

    insertThroughPanel("ів 3:16");
    EXPECT_TRUE(waitUntil([&] { return desktop->run("wl-paste", {"--type", "image/png"}).out == png; }, 4000))
        << "the image is back, byte for byte: " << qPrintable(desktop->run("wl-paste", {"--list-types"}).out);
    EXPECT_EQ(editorText(), quoted(verse("JHN", 3, 16), "Івана 3:16"));
}

// Text selected in an editor becomes the primary selection, which data-control
// announces too; copying afterwards must neither crash the program nor confuse the
// clipboard it gives back.
TEST_F(WaylandEndToEnd, SelectingThenCopyingWhileTheProgramRuns)
{
    const QString copied = QStringLiteral("скопійоване після виділення");
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(desktop->run("wl-copy", {"--primary", QStringLiteral("виділене %1").arg(round)}).exitCode, 0);
        ASSERT_TRUE(waitUntil([&] {
            return desktop->run("wl-paste", {"--primary", "--no-newline"}).out == QStringLiteral("виділене %1").arg(round).toUtf8();
        }, 3000)) << "the primary selection is set";
        ASSERT_EQ(desktop->run("wl-copy", {copied}).exitCode, 0);
        ASSERT_TRUE(waitUntil([&] { return clipboard() == copied; }, 3000)) << "the copy is on the clipboard";
    }
    ASSERT_FALSE(app->waitForFinished(1000)) << "the program outlives a selection followed by a copy (exit "
                                             << app->exitCode() << ")";

    insertThroughPanel("ів 3:16");
    EXPECT_TRUE(waitUntil([&] { return clipboard() == copied; }, 4000)) << "the copy is back: " << qPrintable(clipboard());
    EXPECT_EQ(editorText(), quoted(verse("JHN", 3, 16), "Івана 3:16"));
}

// The command a desktop binds: it toggles the running program, and hands over the
// activation token the desktop gave it, so the panel may take the focus.
// sway names the focused window's app id: foot, a terminal, is pasted into with
// Ctrl+Shift+V, and its shell gets the verse on its line.
TEST_F(WaylandEndToEnd, AVerseLandsOnATerminalsLine)
{
    const QString out = desktop->home() + "/line.txt";
    auto terminal = desktop->start("foot", shellReadingALine(out));
    ASSERT_TRUE(waitUntil([&] { return desktop->focusedAppId() == "foot"; }, 15000)) << "foot has the focus";
    openPanel();
    typeAndWaitForRows("ів 3:16");
    ASSERT_TRUE(desktop->press({"Return"}));
    EXPECT_TRUE(waitForLog("надсилаю Ctrl+Shift+V")) << qPrintable(log);
    ASSERT_TRUE(waitUntil([&] { return !panelShown() && desktop->focusedAppId() == "foot"; }, 5000));
    EXPECT_TRUE(waitForLog("прочитав вірш", 10000)) << "the terminal read the verse";
    ASSERT_TRUE(desktop->press({"Return"}));
    EXPECT_EQ(textOnceWritten(out, 5000), quoted(verse("JHN", 3, 16), "Івана 3:16")) << "the shell's line";
    terminal->kill();
    terminal->waitForFinished(3000);
}

TEST_F(WaylandEndToEnd, TheToggleCommandHandsOverItsActivationToken)
{
    const SwayDesktop::Run shown =
        desktop->run("env", {"XDG_ACTIVATION_TOKEN=token-from-the-desktop", binDir() + "/lampstride", "--toggle"});
    EXPECT_EQ(shown.exitCode, 0) << "a second start hands over and exits";
    EXPECT_TRUE(waitForLog("Запит «toggle» з токеном активації від робочого столу")) << qPrintable(log);
    EXPECT_TRUE(waitUntil([&] { return panelShown() && desktop->focusedAppId() == panelId; }, 5000));
    EXPECT_EQ(desktop->run(binDir() + "/lampstride", {"--toggle"}).exitCode, 0);
    EXPECT_TRUE(waitUntil([&] { return !panelShown(); }, 3000)) << "the same command hides it";
    EXPECT_EQ(desktop->focusedAppId(), "mousepad");
}

namespace {

// The layouts a Ukrainian user has: Ukrainian with English beside it, on an idle
// machine; Ukrainian alone (no key of the user's keyboard types "v", the program's own
// does) on a busy one, where the editor reads the clipboard late, and only then does
// the user's own clipboard come back.
struct WaylandLayoutCase {
    const char* layouts;
    QStringList names;  // as the compositor reads them back
    bool busy;
    const char* screenshot;
};

class WaylandLayoutEndToEnd : public WaylandEndToEnd, public ::testing::WithParamInterface<WaylandLayoutCase> {
protected:
    // A desktop of each case's own layouts.
    static void SetUpTestSuite() {}
    void SetUp() override
    {
        startDesktop(QString::fromUtf8(GetParam().layouts));
        WaylandEndToEnd::SetUp();
    }
    void TearDown() override
    {
        WaylandEndToEnd::TearDown();
        TearDownTestSuite();
    }
};

}  // namespace

TEST_P(WaylandLayoutEndToEnd, AKeyBindingOpensThePanelAndTheVerseLandsInTheEditor)
{
    ASSERT_EQ(desktop->keyboardLayouts(), GetParam().names) << "the layouts in effect";
    std::unique_ptr<BusyCores> load;
    if (GetParam().busy) {
        load = std::make_unique<BusyCores>();
        ASSERT_TRUE(load->isBusy()) << "every core is kept busy";
    }
    openPanel();
    QElapsedTimer typed;
    typeAndWaitForRows("ів 3:16");
    shot(GetParam().screenshot);
    typed.start();
    ASSERT_TRUE(desktop->press({"Return"}));
    // mousepad marks its title with "*" the moment its buffer changes.
    EXPECT_TRUE(waitUntil([&] { return desktop->windowTitle("mousepad").startsWith(u'*'); }, 5000));
    std::printf("sway (%s, %s): Return → the verse in the editor in %lld ms (sway's tree polled every few ms)\n",
                GetParam().layouts, GetParam().busy ? "busy" : "idle", static_cast<long long>(typed.elapsed()));
    EXPECT_TRUE(insertionFinished()) << "the user's clipboard is back: " << qPrintable(clipboard());
    EXPECT_EQ(desktop->focusedAppId(), "mousepad") << "the compositor gave the focus back";
    EXPECT_EQ(editorText(), quoted(verse("JHN", 3, 16), "Івана 3:16"));
}

INSTANTIATE_TEST_SUITE_P(UkrainianUsers, WaylandLayoutEndToEnd,
                         ::testing::Values(WaylandLayoutCase{"us,ua", {"English (US)", "Ukrainian"}, false, "50-sway-reference"},
                                           WaylandLayoutCase{"ua", {"Ukrainian"}, true, "53-sway-ukrainian-only"}),
                         [](const auto& info) { return std::string(info.param.busy ? "UkrainianAloneBusy" : "UkrainianAndEnglishIdle"); });
