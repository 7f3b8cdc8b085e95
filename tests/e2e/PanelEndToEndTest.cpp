// The whole program the way a user works with it: a private X server with openbox and
// a Ukrainian keyboard layout, mousepad as the editor, lampstride running, everything
// driven from outside with xdotool. Each test saves a screenshot of the panel under
// build/screenshots.

#include "BibleSource.h"
#include "DesktopProcess.h"
#include "ProgramOutput.h"
#include "Screenshot.h"
#include "VirtualDesktop.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QElapsedTimer>
#include <QHash>
#include <QThread>

namespace {

const QString binDir = QStringLiteral(LAMPSTRIDE_BIN_DIR);
const QString screenshotDir = QStringLiteral(LAMPSTRIDE_SCREENSHOT_DIR);

QString verse(const char* code, int chapter, int number)
{
    return sourceVerse(QStringLiteral(LAMPSTRIDE_BIBLE_TSV), code, chapter, number);
}



class PanelEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() { startDesktop({.windowManager = true, .keyboardLayout = "us,ua", .keyboardGroup = 1}); }
    static void startDesktop(const VirtualDesktop::Options& options)
    {
        desktop = new VirtualDesktop(options);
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
        ASSERT_EQ(desktop->groupsOfKeyV().value(desktop->keyboardGroup()), "Cyrillic_em") << "the Ukrainian layout types";
        // Every test starts as a new user: default settings, no history; one who has
        // seen the tour, unless the test is about the first start.
        QFile::remove(settingsFile());
        if (!firstStart()) {
            QFile settings(settingsFile());
            settings.open(QIODevice::WriteOnly);
            settings.write("[General]\ncom.lampstride.onboardingVersionSeen=1\n");
        }
        // The user's own clipboard content, to be found again after every insertion.
        QFile own(dir.filePath("own.txt"));
        own.open(QIODevice::WriteOnly);
        own.write(userClipboard.toUtf8());
        own.close();
        clipboardOwner = desktop->start("xclip", {"-quiet", "-selection", "clipboard", "-i", own.fileName()});

        note = dir.filePath("note.txt");
        QFile(note).open(QIODevice::WriteOnly);
        editor = desktop->start("mousepad", {note});
        editorWindow = QString::fromUtf8(desktop->run("xdotool", {"search", "--sync", "--name", "note.txt"}, 15000).out)
                           .split(u'\n', Qt::SkipEmptyParts)
                           .value(0);
        ASSERT_FALSE(editorWindow.isEmpty());

        beforeProgramStarts();
        startProgram();
    }
    // What a test's user had before the program first starts.
    virtual void beforeProgramStarts() {}

    // Starts lampstride, waits until it is ready and gives the editor the focus.
    void startProgram()
    {
        log.clear();
        said.restart();
        pastesSeen = 0;
        app = desktop->start(programPath(), {});
        // (The program's keyboard log is read back on failure.)
        ASSERT_TRUE(waitForLog("Lampstride готовий", 15000)) << qPrintable(log);
        xdotool({"windowactivate", "--sync", editorWindow});
    }

    void TearDown() override
    {
        if (HasFailure()) {
            // The whole screen as it was, for whoever reads the failure.
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            grabScreen(desktop->display(), QRect(0, 0, 1280, 800))
                .save(screenshotDir + "/failed-" + QString::fromUtf8(test->name()) + ".png");
            if (app)
                std::fprintf(stderr, "--- lampstride said:\n%s%s\n", qPrintable(log), app->readAllStandardError().constData());
        }
        for (auto* process : {app.get(), editor.get(), clipboardOwner.get()}) {
            if (process) {
                process->kill();
                process->waitForFinished(3000);
            }
        }
    }

    virtual bool firstStart() const { return false; }
    virtual QString programPath() const { return binDir + "/lampstride"; }
    QString settingsFile() const { return desktop->home() + "/config/com.lampstride.Lampstride.ini"; }

    // Waits until the program has said `text` (in all it said so far) `times` times.
    bool waitForLog(const QString& text, int timeoutMs = 5000, qsizetype times = 1)
    {
        return waitUntil([&] {
            readLog();
            return log.count(text) >= times;
        }, timeoutMs);
    }
    // Adds what the program has said since the last look.
    void readLog()
    {
        log += said.readNew(*app);
    }

    void xdotool(const QStringList& arguments) { desktop->run("xdotool", arguments); }
    // One or more keys, separated by spaces ("Tab Tab", "ctrl+c").
    void key(const QString& keys) { xdotool(QStringList{"key", "--delay", "40"} + keys.split(u' ', Qt::SkipEmptyParts)); }
    void type(const QString& text) { xdotool({"type", "--delay", "40", text}); }

    // Opens the panel with the shortcut and waits until it is on screen and has the
    // keyboard (the program's hold of early keystrokes has ended; on a busy machine
    // that can take a while after the panel shows).
    void openPanel(const QString& keys = QStringLiteral("alt+space"))
    {
        readLog();
        const qsizetype handedOver = log.count("release: replaying");
        key(keys);
        ASSERT_TRUE(waitUntil([&] { return !panelWindow().isEmpty(); }, 5000)) << "the panel shows";
        EXPECT_TRUE(waitUntil([&] {
            readLog();
            return log.count("release: replaying") > handedOver;
        }, 5000)) << "the panel has the keyboard";
        QThread::msleep(100);
    }

    QString panelWindow()
    {
        return QString::fromUtf8(desktop->run("xdotool", {"search", "--onlyvisible", "--name", "^Lampstride$"}).out)
            .split(u'\n', Qt::SkipEmptyParts)
            .value(0);
    }

    void screenshot(const QString& name)
    {
        const QString window = panelWindow();
        ASSERT_FALSE(window.isEmpty()) << "no panel to photograph for " << qPrintable(name);
        const QRect area = windowGeometry(desktop->display(), window.toUInt());
        EXPECT_TRUE(settledGrab(area.adjusted(-12, -12, 12, 12)).save(screenshotDir + "/" + name + ".png")) << qPrintable(name);
    }

    // The screen's area once its last frame is drawn and any animation has ended.
    QImage settledGrab(const QRect& area)
    {
        return settledPicture([&] { return grabScreen(desktop->display(), area); });
    }

    // What mousepad holds, saved with Ctrl+S (asked again if a busy machine lost it).
    QString editorText()
    {
        QString text;
        for (int attempt = 0; attempt < 3 && text.isEmpty(); ++attempt) {
            xdotool({"windowactivate", "--sync", editorWindow});
            key("ctrl+s");
            waitUntil([&] {
                QFile file(note);
                file.open(QIODevice::ReadOnly);
                text = QString::fromUtf8(file.readAll());
                return !text.isEmpty();
            }, 1500);
        }
        return text;
    }

    QString clipboard() { return QString::fromUtf8(desktop->run("xclip", {"-selection", "clipboard", "-o"}).out); }

    // After Return: the panel hides as the insertion starts; the program says when its
    // paste goes out ("… — надсилаю Ctrl+V") and when the user's clipboard is on its way
    // back ("… повертаю …"); then the clipboard is the user's again.
    bool insertionFinished(std::optional<QString> before = std::nullopt)
    {
        if (!waitUntil([&] { return panelWindow().isEmpty(); }, 5000))
            return false;
        const bool pastedAndRestoring = waitUntil([&] {
            readLog();
            const qsizetype pastes = log.count(QStringLiteral("— надсилаю "));
            return pastes > pastesSeen && log.count(QStringLiteral("повертаю")) >= pastes;
        }, 5000);
        pastesSeen = log.count(QStringLiteral("— надсилаю "));
        if (!pastedAndRestoring)
            return false;
        const QString expected = before.value_or(userClipboard);
        return waitUntil([&] { return clipboard() == expected; }, 3000);
    }

    static VirtualDesktop* desktop;
    const QString userClipboard = QStringLiteral("мій власний буфер");
    QTemporaryDir dir;
    QString note;
    QString editorWindow;
    QString log;
    ProgramOutput said;  // what `app` wrote, decoded as one stream
    qsizetype pastesSeen = 0;  // the pastes in `log` that insertionFinished has seen
    std::unique_ptr<QProcess> clipboardOwner;
    std::unique_ptr<QProcess> editor;
    std::unique_ptr<QProcess> app;
};

VirtualDesktop* PanelEndToEnd::desktop = nullptr;

}  // namespace

TEST_F(PanelEndToEnd, APsalmPickedFromItsChapter)
{
    openPanel();
    type("пс 23:");
    key("Down");
    key("Down");
    screenshot("02-chapter-verses");
    key("Return");
    EXPECT_TRUE(insertionFinished());
    EXPECT_EQ(editorText(), quoted(verse("PSA", 23, 3), "Псалми 23:3"));
}

TEST_F(PanelEndToEnd, SeveralWordResultsAtOnce)
{
    openPanel();
    type("пастир");
    key("shift+Down");
    screenshot("03-word-search-selection");
    key("Return");
    EXPECT_TRUE(insertionFinished());
    const QStringList lines = editorText().split(u'\n');
    ASSERT_EQ(lines.size(), 2) << "two results, one line feed between them";
    EXPECT_TRUE(lines[0].startsWith(u'«') && lines[0].endsWith(u')'));
    EXPECT_TRUE(lines[1].startsWith(u'«') && lines[1].endsWith(u')'));
}

TEST_F(PanelEndToEnd, AStretchOfVersesFromTheChapterView)
{
    openPanel();
    type("ів 3:16");
    key("Right");
    key("shift+Down");
    key("shift+Down");
    screenshot("04-chapter-stretch");
    key("Return");
    EXPECT_TRUE(insertionFinished());
    const QString stretch = verse("JHN", 3, 16) + u' ' + verse("JHN", 3, 17) + u' ' + verse("JHN", 3, 18);
    EXPECT_EQ(editorText(), quoted(stretch, "Івана 3:16–18"));
}

TEST_F(PanelEndToEnd, CtrlCCopiesWithoutInserting)
{
    openPanel();
    type("1 кор 13:13");
    key("ctrl+c");
    screenshot("05-copied");
    EXPECT_TRUE(waitUntil([&] { return clipboard() == quoted(verse("1CO", 13, 13), "1 Коринтян 13:13"); }, 3000))
        << qPrintable(clipboard());
    EXPECT_FALSE(panelWindow().isEmpty()) << "copying leaves the panel open";
    key("Escape");
    key("alt+space");
    // An insertion would have begun (and said so) while the key was handled, before the
    // panel hid.
    ASSERT_TRUE(waitUntil([&] { return panelWindow().isEmpty(); }, 5000)) << "the shortcut hid the panel";
    readLog();
    EXPECT_FALSE(log.contains("Lampstride.insertion:")) << "no insertion began: " << qPrintable(log);
    EXPECT_EQ(editorText().isEmpty(), true) << "nothing reached the editor";
}

TEST_F(PanelEndToEnd, EscapeClearsAndDownShowsTheHistory)
{
    openPanel();
    type("ів 3:16");
    key("Return");
    ASSERT_TRUE(insertionFinished());
    openPanel();
    type("пс 23");
    key("Escape");
    screenshot("06-cleared");
    key("Down");
    screenshot("07-history");
    key("Return");  // runs the recent query
    key("Return");  // and inserts its verse
    EXPECT_TRUE(insertionFinished());
    const QString once = quoted(verse("JHN", 3, 16), "Івана 3:16");
    EXPECT_EQ(editorText(), once + once);
}

TEST_F(PanelEndToEnd, HoldingEqualsSwitchesVerseNumbers)
{
    openPanel();
    type("ів 3:16");
    xdotool({"keydown", "equal"});
    QThread::msleep(800);
    xdotool({"keyup", "equal"});
    screenshot("08-numbers-badge");
    key("Return");
    EXPECT_TRUE(insertionFinished());
    EXPECT_EQ(editorText(), "16. " + verse("JHN", 3, 16) + "\n\nІвана 3:16");
}

TEST_F(PanelEndToEnd, TextTypedRightAfterTheShortcutArrivesWhole)
{
    // One xdotool call: the shortcut held as long as a finger holds it (50 ms), then
    // the typing at once, with no pause after the release.
    xdotool({"keydown", "alt", "keydown", "space", "sleep", "0.05", "keyup", "space", "keyup", "alt",
             "type", "--delay", "25", "ів 3:16"});
    ASSERT_TRUE(waitUntil([&] { return !panelWindow().isEmpty(); }, 5000));
    screenshot("09-type-ahead");
    key("Return");
    EXPECT_TRUE(insertionFinished());
    EXPECT_EQ(editorText(), quoted(verse("JHN", 3, 16), "Івана 3:16")) << "no keystroke went to the editor or got lost";
}

// A fast writer: Return, then the shortcut and the next reference at once, three times
// over, in one stream of keys with no gaps. Each insertion ends (the verse read, the
// clipboard back) before the next panel opens, and the keys typed meanwhile are the
// panel's: three verses, in order, once each, nothing else in the document.
TEST_F(PanelEndToEnd, AFastWritersInsertionsLandInOrderAndWhole)
{
    openPanel();
    // (xdotool's "type" would take the rest of the stream for its text: each letter is
    // a key of the Ukrainian group instead.)
    const auto keys = [](const QString& text) {
        static const QHash<QChar, QString> names = {
            {u'і', "Ukrainian_i"}, {u'в', "Cyrillic_ve"}, {u'к', "Cyrillic_ka"}, {u'о', "Cyrillic_o"},
            {u'р', "Cyrillic_er"}, {u'п', "Cyrillic_pe"}, {u'с', "Cyrillic_es"},  {u' ', "space"},
            {u':', "colon"},
        };
        QStringList list = {"key", "--delay", "12"};
        for (const QChar c : text)
            list.append(c.isDigit() ? QString(c) : names.value(c));
        return list + QStringList{"Return"};
    };
    const QStringList shortcut = {"keydown", "alt", "keydown", "space", "keyup", "space", "keyup", "alt"};
    xdotool(keys("ів 3:16") + shortcut + keys("1 кор 13:13") + shortcut + keys("пс 23:2"));
    EXPECT_TRUE(insertionFinished());
    EXPECT_TRUE(waitUntil([&] {
        readLog();
        return log.count("прочитав вірш") >= 3;
    }, 8000)) << "three verses were read";
    EXPECT_TRUE(insertionFinished());
    EXPECT_EQ(editorText(), quoted(verse("JHN", 3, 16), "Івана 3:16") + quoted(verse("1CO", 13, 13), "1 Коринтян 13:13")
                                + quoted(verse("PSA", 23, 2), "Псалми 23:2"));
}

// A terminal pastes with Ctrl+Shift+V; its Ctrl+V is the line's "insert the next key
// literally", which took the paste and then the Return as "^M", the shell left waiting.
TEST_F(PanelEndToEnd, AVerseLandsOnATerminalsLine)
{
    const QString out = dir.filePath("line.txt");
    auto terminal = desktop->start("xfce4-terminal",
                                   QStringList{"--disable-server", "--title", "verse-line", "-x"} + shellReadingALine(out));
    const QString window = QString::fromUtf8(desktop->run("xdotool", {"search", "--sync", "--name", "^verse-line$"}, 15000).out)
                               .split(u'\n', Qt::SkipEmptyParts)
                               .value(0);
    ASSERT_FALSE(window.isEmpty()) << "the terminal shows";
    xdotool({"windowactivate", "--sync", window});
    ASSERT_EQ(QString::fromUtf8(desktop->run("xdotool", {"getactivewindow"}).out).trimmed(), window) << "it has the focus";
    ASSERT_EQ(QString::fromUtf8(desktop->run("xprop", {"-id", window, "WM_CLASS"}).out).contains("Xfce4-terminal"), true);

    openPanel();
    type("ів 3:16");
    key("Return");
    EXPECT_TRUE(insertionFinished());
    key("Return");
    EXPECT_EQ(textOnceWritten(out, 5000), quoted(verse("JHN", 3, 16), "Івана 3:16")) << "the shell's line";
    terminal->kill();
    terminal->waitForFinished(3000);
}

// An owner declaring a hundred thousand formats: the panel still opens at once (Qt's
// text field would name every one of them, a round trip each, when the clipboard
// changes), the verse lands with the text and a hundred of the formats kept; when the
// owner never gives its text, the insertion is refused within the snapshot's limit.
TEST_F(PanelEndToEnd, AnOwnerOfAHundredThousandFormatsFreezesNothing)
{
    struct Case {
        const char* mode;
        const char* count;
        bool inserted;
    };
    for (const Case& c : {Case{"--formats", "120000", true}, Case{"--formats-silent", "30000", false}}) {
        SCOPED_TRACE(c.mode);
        clipboardOwner->kill();
        clipboardOwner->waitForFinished(3000);
        clipboardOwner = desktop->start(binDir + "/reluctant_clipboard_owner", {"слово", c.mode, c.count});
        // (It prints "owner" once the X server names it the owner.)
        ASSERT_TRUE(clipboardOwner->waitForReadyRead(15000) && clipboardOwner->readAll().startsWith("owner"));
        openPanel();
        type("ів 3:16");
        key("Return");
        if (c.inserted) {
            EXPECT_TRUE(insertionFinished("слово"));
            EXPECT_TRUE(waitForLog("пропонує ще 119900 форматів понад 100"));
            EXPECT_EQ(editorText(), quoted(verse("JHN", 3, 16), "Івана 3:16"));
        } else {
            EXPECT_TRUE(waitForLog("Вірш не вставлено", 8000));
            EXPECT_FALSE(panelWindow().isEmpty()) << "the panel stays open with the notice";
            key("Escape");
            key("Escape");
        }
    }
}

namespace {

// Xfce as it ships: xfwm4 with its compositor on.
class CompositedEndToEnd : public PanelEndToEnd {
protected:
    static void SetUpTestSuite()
    {
        startDesktop({.keyboardLayout = "us,ua", .keyboardGroup = 1, .stock = VirtualDesktop::Stock::Xfce});
    }
};

}  // namespace

// Over a page of text, with a compositor that would show what lies behind a
// translucent window, the panel's blank parts are one colour: nothing of the document
// shows through (at 97 % its lines could be read through the query and the verses).
TEST_F(CompositedEndToEnd, NothingOfTheDocumentShowsThroughThePanel)
{
    ASSERT_TRUE(hasCompositor(desktop->display())) << "xfwm4 composites";
    editor->kill();
    editor->waitForFinished(3000);
    QFile page(note);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    for (int line = 0; line < 60; ++line)
        page.write(QByteArray("Рядок документа, якого не має бути видно крізь панель. ").repeated(4) + "\n");
    page.close();
    editor = desktop->start("mousepad", {note});
    editorWindow = QString::fromUtf8(desktop->run("xdotool", {"search", "--sync", "--name", "note.txt"}, 15000).out)
                       .split(u'\n', Qt::SkipEmptyParts)
                       .value(0);
    ASSERT_FALSE(editorWindow.isEmpty());
    xdotool({"windowsize", "--sync", editorWindow, "1280", "800"});
    xdotool({"windowactivate", "--sync", editorWindow});
    openPanel("super+alt+b");  // xfwm4 holds Alt+Space
    screenshot("40-panel-over-a-page-composited");
    const QString window = panelWindow();
    ASSERT_FALSE(window.isEmpty());
    const QRect frame = windowGeometry(desktop->display(), window.toUInt());
    // The search row's right end, past the placeholder, where nothing of the panel is drawn
    // (away from the rounded corners).
    const QRect blank(frame.right() - 40, frame.y() + 18, 24, frame.height() - 36);
    const QImage shot = grabScreen(desktop->display(), blank);
    ASSERT_FALSE(shot.isNull());
    int low = 255, high = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const int grey = qGray(shot.pixel(x, y));
            low = std::min(low, grey);
            high = std::max(high, grey);
        }
    std::printf("the panel's blank search row over text: grey %d–%d\n", low, high);
    EXPECT_LE(high - low, 1) << "what is behind shows through";
}

namespace {

// Many Ukrainian users keep no Latin layout at all: no key of theirs types "v".
// The settings an older version kept under its own name (Lampstride.ini beside the
// current file), read at the first start of this one: the tour already seen, the
// shortcut chosen. Copied once; the older file is left as it was.
class LegacySettingsEndToEnd : public PanelEndToEnd {
protected:
    bool firstStart() const override { return true; }
    QString legacyFile() const { return desktop->home() + "/config/Lampstride.ini"; }
    static inline const QByteArray legacy =
        "[General]\ncom.lampstride.onboardingVersionSeen=1\ncom.lampstride.shortcut.toggleSearchPanel=Ctrl+Alt+K\n";
    void beforeProgramStarts() override
    {
        QFile file(legacyFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(legacy);
    }
    void TearDown() override
    {
        PanelEndToEnd::TearDown();
        QFile::remove(legacyFile());
    }
};

TEST_F(LegacySettingsEndToEnd, AnOlderVersionsSettingsAreReadAtTheFirstStart)
{
    EXPECT_TRUE(log.contains("Ctrl+Alt+K відкриває пошук")) << qPrintable(log);
    QSettings current(settingsFile(), QSettings::IniFormat);
    EXPECT_EQ(current.value("com.lampstride.shortcut.toggleSearchPanel").toString(), "Ctrl+Alt+K");
    EXPECT_TRUE(current.value("com.lampstride.migratedLegacyDefaults").toBool()) << "copied once";
    QFile older(legacyFile());
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), legacy) << "the older file is left as it was";

    key("ctrl+alt+k");
    ASSERT_TRUE(waitUntil([&] { return !panelWindow().isEmpty(); }, 5000)) << "the older version's shortcut opens the panel";
    type("ів 3:16");
    key("Return");
    EXPECT_TRUE(insertionFinished());
    EXPECT_EQ(editorText(), quoted(verse("JHN", 3, 16), "Івана 3:16"));
}

// The layouts a Ukrainian user has: Ukrainian in use with English beside it, or
// Ukrainian alone (no key of the keyboard types a Latin "v").
struct LayoutCase {
    const char* layouts;
    int group;               // the one in use
    QStringList keysOfV;     // what the V key types in each layout, read back
    const char* screenshot;
};

class LayoutEndToEnd : public PanelEndToEnd, public ::testing::WithParamInterface<LayoutCase> {
protected:
    // A desktop of each case's own layouts.
    static void SetUpTestSuite() {}
    void SetUp() override
    {
        startDesktop({.windowManager = true, .keyboardLayout = GetParam().layouts, .keyboardGroup = GetParam().group});
        PanelEndToEnd::SetUp();
    }
    void TearDown() override
    {
        PanelEndToEnd::TearDown();
        TearDownTestSuite();
    }
};

}  // namespace

TEST_P(LayoutEndToEnd, AReferenceGoesIntoTheEditorAndTheClipboardComesBack)
{
    ASSERT_EQ(desktop->groupsOfKeyV(), GetParam().keysOfV) << "the layouts in effect";
    openPanel();
    type("ів 3:16");
    screenshot(GetParam().screenshot);
    key("Return");
    EXPECT_TRUE(insertionFinished()) << "the user's clipboard is back: " << qPrintable(clipboard());
    EXPECT_EQ(editorText(), quoted(verse("JHN", 3, 16), "Івана 3:16"));
    EXPECT_TRUE(panelWindow().isEmpty()) << "the panel hides after inserting";
    EXPECT_FALSE(log.contains("Ctrl+V не надіслано")) << qPrintable(log);
}

INSTANTIATE_TEST_SUITE_P(UkrainianUsers, LayoutEndToEnd,
                         ::testing::Values(LayoutCase{"us,ua", 1, {"v", "Cyrillic_em"}, "01-reference"},
                                           LayoutCase{"ua", 0, {"Cyrillic_em"}, "15-ukrainian-only-layout"}),
                         [](const auto& info) { return std::string(info.param.group == 1 ? "UkrainianAndEnglish" : "UkrainianAlone"); });

namespace {

// Two monitors side by side: the editor on the right one, the pointer on the left.
class TwoScreensEndToEnd : public PanelEndToEnd {
protected:
    static void SetUpTestSuite()
    {
        startDesktop({true, "us,ua", 1, {QRect(0, 0, 1280, 800), QRect(1280, 0, 1280, 800)}});
    }
};

}  // namespace

TEST_F(TwoScreensEndToEnd, ThePanelOpensOnTheScreenOfTheFocusedWindowAndAMoveIsKept)
{
    xdotool({"windowmove", "--sync", editorWindow, "1500", "100"});
    xdotool({"windowactivate", "--sync", editorWindow});
    xdotool({"mousemove", "100", "100"});
    ASSERT_GE(windowGeometry(desktop->display(), editorWindow.toUInt()).center().x(), 1280) << "the editor is on the right";
    openPanel();
    screenshot("17-two-screens");
    const QRect panel = windowGeometry(desktop->display(), panelWindow().toUInt());
    EXPECT_EQ(panel.x() + panel.width() / 2, 1280 + 640) << "centred on the right screen, not under the pointer";
    EXPECT_FALSE(log.contains("Панель пересунуто")) << "centring is not the user's move: " << qPrintable(log);

    // Moved by the window manager (as an Alt-drag does): the user's move.
    xdotool({"windowmove", panelWindow(), "200", "150"});
    EXPECT_TRUE(waitForLog("Панель пересунуто")) << qPrintable(log);
    key("Escape");
}

namespace {

// The Settings window, driven from the keyboard like the panel.
class SettingsEndToEnd : public PanelEndToEnd {
protected:
    QString settingsWindow()
    {
        return QString::fromUtf8(desktop->run("xdotool", {"search", "--onlyvisible", "--name", "^Налаштування Lampstride$"}).out)
            .split(u'\n', Qt::SkipEmptyParts)
            .value(0);
    }

    // A second start with --settings: the running program opens its window.
    void openSettings()
    {
        const VirtualDesktop::Run second = desktop->run(programPath(), {"--settings"}, 10000);
        EXPECT_EQ(second.exitCode, 0);
        ASSERT_TRUE(waitUntil([&] { return !settingsWindow().isEmpty(); }, 5000)) << "the Settings window opens";
        xdotool({"windowactivate", "--sync", settingsWindow()});
        QThread::msleep(300);
    }

    void windowShot(const QString& window, const QString& name)
    {
        const QImage image = settledGrab(windowGeometry(desktop->display(), window.toUInt()));
        EXPECT_TRUE(image.save(screenshotDir + "/" + name + ".png")) << qPrintable(name);
    }

    void closeSettings()
    {
        key("Escape");
        ASSERT_TRUE(waitUntil([&] { return settingsWindow().isEmpty(); }, 3000));
        xdotool({"windowactivate", "--sync", editorWindow});
    }

    void restartProgram()
    {
        app->kill();
        app->waitForFinished(3000);
        startProgram();
    }
};

}  // namespace

TEST_F(SettingsEndToEnd, AFormatChosenInSettingsShapesTheNextInsertion)
{
    openSettings();
    windowShot(settingsWindow(), "10-settings-general");
    key("Tab Tab Tab Tab");  // the login switch, the shortcut, its clear button, verse numbers, the format
    key("Down");             // "Посилання + текст"
    windowShot(settingsWindow(), "11-settings-format-chosen");
    closeSettings();

    openPanel();
    type("ів 3:16");
    key("Return");
    EXPECT_TRUE(insertionFinished());
    QString text = verse("JHN", 3, 16);
    text.chop(1);
    EXPECT_EQ(editorText(), "Івана 3:16 — «" + text + "»");
}

TEST_F(SettingsEndToEnd, ARecordedShortcutWorksAndSurvivesARestart)
{
    openSettings();
    key("Tab");        // the shortcut's button
    key("space");      // start recording
    key("alt+a");      // refused: Alt with a letter
    windowShot(settingsWindow(), "12-settings-refused-shortcut");
    key("ctrl+alt+b");
    windowShot(settingsWindow(), "13-settings-new-shortcut");
    key("ctrl+Tab");
    windowShot(settingsWindow(), "14-settings-about");
    closeSettings();

    key("ctrl+alt+b");
    ASSERT_TRUE(waitUntil([&] { return !panelWindow().isEmpty(); }, 5000)) << "the new shortcut opens the panel";
    type("ів 3:16");
    key("Return");
    EXPECT_TRUE(insertionFinished());

    restartProgram();
    EXPECT_TRUE(log.contains("Ctrl+Alt+B відкриває пошук")) << qPrintable(log);
    // The first program held the restored clipboard; with it gone (and no clipboard
    // manager on this desktop) the clipboard is whatever X11 left: it must stay so.
    const QString clipboardNow = clipboard();
    // The old shortcut, then the new one: had the old one still opened the panel, the
    // new one (handled after it, in order) would close it again.
    key("alt+space");
    key("ctrl+alt+b");
    ASSERT_TRUE(waitUntil([&] { return !panelWindow().isEmpty(); }, 5000))
        << "the new shortcut opens the panel, and the old one did not open it before";
    type("ів 3:16");
    key("Return");
    EXPECT_TRUE(insertionFinished(clipboardNow));
    const QString once = quoted(verse("JHN", 3, 16), "Івана 3:16");
    EXPECT_EQ(editorText(), once + once);
}

// An insertion declined because the Settings window had the focus leaves its snapshot
// unused; the user then copies something new, and a later insertion must give back
// that, not the old snapshot.
TEST_F(SettingsEndToEnd, ADeclinedInsertionDoesNotBringBackAnOldClipboardLater)
{
    openSettings();
    openPanel();
    type("ів 3:16");
    key("Return");
    ASSERT_TRUE(waitForLog("previousApp виявився самим Lampstride")) << "declined over our own window: " << qPrintable(log);
    ASSERT_TRUE(waitUntil([&] { return panelWindow().isEmpty(); }, 3000));
    xdotool({"windowactivate", "--sync", settingsWindow()});
    closeSettings();

    const QString newer = QStringLiteral("скопійовано пізніше");
    QFile copied(dir.filePath("newer.txt"));
    copied.open(QIODevice::WriteOnly);
    copied.write(newer.toUtf8());
    copied.close();
    clipboardOwner = desktop->start("xclip", {"-quiet", "-selection", "clipboard", "-i", copied.fileName()});
    ASSERT_TRUE(waitUntil([&] { return clipboard() == newer; }, 3000)) << "the user's new copy";

    openPanel();
    key("Escape");  // shown again within 10 s, the panel still holds the last query
    type("ів 3:16");
    key("Return");
    EXPECT_TRUE(insertionFinished(newer)) << "the newer copy is back, not the old one: " << qPrintable(clipboard());
    EXPECT_EQ(editorText(), quoted(verse("JHN", 3, 16), "Івана 3:16"));
}

// A translation from Debian's SWORD module, chosen in Settings: the panel inserts its
// English verse under the catalog's Ukrainian reference.
TEST_F(SettingsEndToEnd, AnImportedTranslationChosenInSettingsIsWhatIsInserted)
{
    const QString cli = binDir + "/lampstride-cli";
    const VirtualDesktop::Run imported = desktop->run(cli, {"import", "engWEB2015eb"}, 120000);
    ASSERT_EQ(imported.exitCode, 0) << imported.err.constData();
    const QString database = QString::fromUtf8(imported.out).trimmed();
    ASSERT_EQ(database, desktop->home() + "/data/lampstride/translations/engWEB2015eb.db");
    const VirtualDesktop::Run expected = desktop->run(cli, {"--translation", "engWEB2015eb", "text", "ів 3:16"});
    ASSERT_EQ(expected.exitCode, 0) << expected.err.constData();
    ASSERT_TRUE(expected.out.startsWith("«For God so loved the world")) << expected.out.constData();

    openSettings();
    key("Tab Tab Tab Tab Tab");  // the login switch, the shortcut, its clear button, verse numbers, the format, the translation
    key("Down");                 // the one after the shipped one
    EXPECT_TRUE(waitForLog("Переклад: «World English Bible with Deuterocanon» (engWEB2015eb)")) << qPrintable(log);
    windowShot(settingsWindow(), "18-settings-translation-chosen");
    closeSettings();

    openPanel();
    type("ів 3:16");
    key("Return");
    EXPECT_TRUE(insertionFinished());
    EXPECT_EQ(editorText(), QString::fromUtf8(expected.out));
    EXPECT_TRUE(editorText().endsWith("(Івана 3:16)")) << qPrintable(editorText());

    // Chosen for good: a new start reads it again.
    restartProgram();
    EXPECT_TRUE(log.contains("Переклад: «World English Bible with Deuterocanon» (engWEB2015eb)")) << qPrintable(log);
    QFile::remove(database);
}

// The command for a desktop's own shortcut settings works on X11 too.
TEST_F(SettingsEndToEnd, TheToggleCommandShowsAndHidesThePanel)
{
    EXPECT_EQ(desktop->run(binDir + "/lampstride", {"--toggle"}, 10000).exitCode, 0);
    EXPECT_TRUE(waitUntil([&] { return !panelWindow().isEmpty(); }, 5000)) << "shown";
    EXPECT_EQ(desktop->run(binDir + "/lampstride", {"--toggle"}, 10000).exitCode, 0);
    EXPECT_TRUE(waitUntil([&] { return panelWindow().isEmpty(); }, 5000)) << "and hidden again";
}

TEST_F(SettingsEndToEnd, OneProgramPerUserAndNoTrayHostIsFine)
{
    // (Said after "готовий", which the start waited for: the line may still be on its way.)
    ASSERT_TRUE(waitForLog("Системного лотка немає")) << qPrintable(log);
    EXPECT_EQ(log.count("Системного лотка немає"), 1) << "said once: " << qPrintable(log);
    EXPECT_TRUE(log.contains("Системного лотка немає — значка й меню не буде; пошук відкриває Alt+Space"))
        << "with the shortcut as it stands after the start: " << qPrintable(log);
    // Started from a terminal (`script` gives it one): it says in a line what it did.
    const VirtualDesktop::Run second = desktop->run("script", {"-qec", binDir + "/lampstride", "/dev/null"}, 10000);
    EXPECT_EQ(second.exitCode, 0) << "the second start hands over and exits";
    EXPECT_TRUE(second.out.contains("Lampstride уже працює — показую панель пошуку.")) << second.out.constData();
    EXPECT_TRUE(waitUntil([&] { return !panelWindow().isEmpty(); }, 5000)) << "and the first shows its panel";
    key("Escape");
}

namespace {

// A new user's first start: the tour opens over the editor.
class OnboardingEndToEnd : public SettingsEndToEnd {
protected:
    // With the accessibility bus, where the tour's buttons are found by their names.
    static void SetUpTestSuite()
    {
        startDesktop({.windowManager = true, .keyboardLayout = "us,ua", .keyboardGroup = 1, .accessibility = true});
    }
    bool firstStart() const override { return true; }

    QString tourWindow()
    {
        return QString::fromUtf8(desktop->run("xdotool", {"search", "--onlyvisible", "--name", "^Знайомство з Lampstride$"}).out)
            .split(u'\n', Qt::SkipEmptyParts)
            .value(0);
    }

    void activateOnboarding()
    {
        ASSERT_TRUE(waitUntil([&] { return !tourWindow().isEmpty(); }, 5000)) << "the tour is open";
        xdotool({"windowactivate", "--sync", tourWindow()});
        QThread::msleep(150);
    }

    // The tour's button named `name` clicked with the mouse where the accessibility bus
    // says it is (a reader's user would find it by that name).
    void clickButton(const QString& name)
    {
        activateOnboarding();
        QStringList where;
        ASSERT_TRUE(waitUntil([&] {
            where = QString::fromUtf8(
                        desktop->run("/usr/bin/python3", {QStringLiteral(LAMPSTRIDE_ATSPI_READER), "where", "Lampstride", name}).out)
                        .split(u'\t', Qt::SkipEmptyParts);
            return where.size() == 4;
        }, 5000)) << "the tour shows a button named " << qPrintable(name);
        const int x = where[0].toInt() + where[2].toInt() / 2, y = where[1].toInt() + where[3].toInt() / 2;
        xdotool({"mousemove", QString::number(x), QString::number(y), "click", "1"});
    }
    void clickForward() { clickButton(QStringLiteral("Далі")); }

    void expectPage(const char* name)
    {
        EXPECT_TRUE(waitForLog(QStringLiteral("сторінка: ") + name)) << name << "\n" << qPrintable(log);
    }

    // Return on the tour, pressed again if a busy machine delivered it before the
    // window had the keyboard.
    void returnToPage(const char* name)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            activateOnboarding();
            key("Return");
            if (waitForLog(QStringLiteral("сторінка: ") + name, 1500))
                return;
        }
        ADD_FAILURE() << "Return did not lead to " << name << "\n" << qPrintable(log);
    }

    // A page once its entrance has played.
    void tourShot(const QString& name, int settleMs = 1800)
    {
        QThread::msleep(settleMs);
        const QString window = tourWindow();
        ASSERT_FALSE(window.isEmpty()) << "no tour to photograph for " << qPrintable(name);
        const QImage image = grabScreen(desktop->display(), windowGeometry(desktop->display(), window.toUInt()));
        EXPECT_TRUE(image.save(screenshotDir + "/" + name + ".png")) << qPrintable(name);
    }

    // Closes the tour as its title bar's close button does (WM_DELETE_WINDOW), asking
    // again while a busy machine has not handled the request yet.
    bool closeOnboarding()
    {
        for (int attempt = 0; attempt < 4; ++attempt) {
            const QString window = tourWindow();
            if (window.isEmpty())
                return true;
            requestClose(desktop->display(), window.toUInt());
            if (waitUntil([&] { return tourWindow().isEmpty(); }, 3000))
                return true;
        }
        return false;
    }

    QString storedSettings()
    {
        QFile file(settingsFile());
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }
};

}  // namespace

TEST_F(OnboardingEndToEnd, TheShortcutPageCountsPressesAndThePracticeNoteReceivesTheVerse)
{
    activateOnboarding();
    expectPage("welcome");
    tourShot("20-tour-welcome");
    returnToPage("permission");
    tourShot("21-tour-permission");
    returnToPage("hotkey");
    tourShot("22-tour-shortcut");

    // Pressed here, the shortcut is counted and the panel stays closed.
    key("alt+space");
    EXPECT_TRUE(waitForLog("натискань: 1")) << qPrintable(log);
    key("alt+space");
    EXPECT_TRUE(waitForLog("натискань: 2")) << qPrintable(log);
    tourShot("23-tour-shortcut-verified", 600);
    // Return stays on this page (checked below: the click after it leads to the
    // practice, and nothing ever to the tips).
    activateOnboarding();
    key("Return");

    clickForward();
    expectPage("practice");
    tourShot("24-tour-practice");

    // The first example opens the real panel with its query typed in.
    activateOnboarding();
    key("Tab");
    key("space");
    ASSERT_TRUE(waitUntil([&] { return !panelWindow().isEmpty(); }, 5000)) << "the example opens the panel";
    ASSERT_TRUE(waitForLog("рядки для «Ів 3:16»", 5000)) << "the example's verse is in the panel: " << qPrintable(log);
    screenshot("25-tour-practice-panel");
    key("Return");
    const QString verseText = quoted(verse("JHN", 3, 16), "Івана 3:16");
    EXPECT_TRUE(waitForLog("вставка в нотатку туру: " + verseText)) << qPrintable(log);
    EXPECT_TRUE(waitUntil([&] { return panelWindow().isEmpty(); }, 3000));
    tourShot("26-tour-practice-confetti", 250);
    tourShot("27-tour-practice-done", 1500);

    // Now that all of it has been said: the shortcut's presses on its page opened no
    // panel (the panel first had the keyboard on the practice page), and Return there
    // did not turn the page (the click after it would then have led to the tips).
    readLog();
    const qsizetype practice = log.indexOf("сторінка: practice");
    const qsizetype panelFocused = log.indexOf("панель має фокус клавіатури");
    EXPECT_GT(panelFocused, practice) << "the presses on the shortcut page opened no panel: " << qPrintable(log);
    EXPECT_FALSE(log.contains("сторінка: tips")) << "Return does not leave the shortcut page: " << qPrintable(log);

    // Nothing went anywhere else: not into the editor, not through the clipboard.
    EXPECT_FALSE(log.contains("Lampstride.insertion:")) << "no insertion began: " << qPrintable(log);
    EXPECT_EQ(clipboard(), userClipboard);
    // The editor holds only what is typed into it now.
    xdotool({"windowactivate", "--sync", editorWindow});
    type("x");
    EXPECT_EQ(editorText(), "x") << "the editor got nothing";

    // Closed the way the title bar's close button closes it: the tour counts as seen.
    EXPECT_TRUE(closeOnboarding());
    EXPECT_TRUE(waitUntil([&] { return storedSettings().contains("onboardingVersionSeen=1"); }, 2000))
        << qPrintable(storedSettings());
}

TEST_F(OnboardingEndToEnd, FinishingRecordsTheTourAndTheNextStartDoesNotOpenIt)
{
    returnToPage("permission");
    returnToPage("hotkey");
    clickForward();
    expectPage("practice");
    clickForward();
    expectPage("tips");
    tourShot("28-tour-tips", 2500);
    tourShot("29-tour-tips-chapter", 5500);
    clickForward();
    expectPage("done");
    tourShot("30-tour-done");
    EXPECT_FALSE(storedSettings().contains("onboardingVersionSeen")) << "not before the tour closes";

    // The final button: the window fades out and closes; the login item stays as it
    // was chosen on the page (left on, so now registered).
    bool closed = false;
    for (int attempt = 0; attempt < 3 && !closed; ++attempt) {
        activateOnboarding();
        key("Return");
        closed = waitUntil([&] { return tourWindow().isEmpty(); }, 2000);
    }
    EXPECT_TRUE(closed) << "the final button closes the tour";
    EXPECT_TRUE(waitUntil([&] { return storedSettings().contains("onboardingVersionSeen=1"); }, 2000));
    EXPECT_TRUE(QFile::exists(desktop->home() + "/config/autostart/com.lampstride.Lampstride.desktop"));

    restartProgram();
    // A request handled after the start (the panel shown by the command) comes after
    // whatever the start opened.
    ASSERT_EQ(desktop->run(binDir + "/lampstride", {"--toggle"}, 10000).exitCode, 0);
    ASSERT_TRUE(waitUntil([&] { return !panelWindow().isEmpty(); }, 5000)) << "the command was handled";
    readLog();
    EXPECT_TRUE(tourWindow().isEmpty()) << "the next start does not open the tour";
    EXPECT_FALSE(log.contains("сторінка: welcome")) << qPrintable(log);
    ASSERT_EQ(desktop->run(binDir + "/lampstride", {"--toggle"}, 10000).exitCode, 0);
    EXPECT_TRUE(waitUntil([&] { return panelWindow().isEmpty(); }, 5000));
    QFile::remove(desktop->home() + "/config/autostart/com.lampstride.Lampstride.desktop");
}


namespace {

// The program as built without the verse text: lampstride (with the program it starts)
// and lampstride-cli alone in a
// folder, no bible.db beside them or in ../share.
class WithoutTranslationEndToEnd : public OnboardingEndToEnd {
protected:
    static void SetUpTestSuite()
    {
        OnboardingEndToEnd::SetUpTestSuite();
        bare = new QTemporaryDir;
        for (const char* program : {"lampstride", "lampstride-app", "lampstride-cli"})
            QFile::copy(binDir + "/" + program, bare->filePath(program));
    }
    static void TearDownTestSuite()
    {
        delete bare;
        bare = nullptr;
        OnboardingEndToEnd::TearDownTestSuite();
    }
    void SetUp() override
    {
        QDir(desktop->home() + "/data/lampstride/translations").removeRecursively();
        OnboardingEndToEnd::SetUp();
    }
    QString programPath() const override { return bare->filePath("lampstride"); }

    static inline QTemporaryDir* bare = nullptr;
};

}  // namespace

// The welcome page offers the SWORD modules of this machine; one added there is what
// the panel then inserts.
TEST_F(WithoutTranslationEndToEnd, TheWelcomePageOffersAModuleAndThePanelUsesIt)
{
    ASSERT_FALSE(QFile::exists(bare->filePath("bible.db")));
    EXPECT_TRUE(log.contains("Перекладу немає")) << qPrintable(log);
    activateOnboarding();
    expectPage("welcome");
    tourShot("35-tour-welcome-without-translation");

    // The modules' buttons come first in the page's focus chain: KJV, then WEB.
    key("Tab Tab space");
    EXPECT_TRUE(waitForLog("Переклад: «World English Bible with Deuterocanon» (engWEB2015eb)", 60000)) << qPrintable(log);
    tourShot("36-tour-welcome-translation-added", 500);
    ASSERT_TRUE(closeOnboarding());

    openPanel();
    type("ів 3:16");
    key("Return");
    EXPECT_TRUE(insertionFinished());
    EXPECT_TRUE(editorText().startsWith("«For God so loved the world")) << qPrintable(editorText());
    EXPECT_TRUE(editorText().endsWith("(Івана 3:16)")) << qPrintable(editorText());
}

namespace {

// Desktops as users have them: openbox and Xfce with their stock configurations (both
// hold Alt+Space for the window menu), Xfce's panel as the tray host, and the
// layouts us,ua and Ukrainian alone.
struct StockCase {
    const char* name;
    VirtualDesktop::Stock stock;
    const char* layout;
    int group;
    const char* standInKeys;  // Meta+Alt+B as xdotool presses it in that layout
};

class StockDesktopEndToEnd : public OnboardingEndToEnd, public ::testing::WithParamInterface<StockCase> {
protected:
    static void SetUpTestSuite() {}  // a desktop of its own for every case
    void SetUp() override
    {
        VirtualDesktop::Options options;
        options.stock = GetParam().stock;
        options.keyboardLayout = GetParam().layout;
        options.keyboardGroup = GetParam().group;
        startDesktop(options);
        OnboardingEndToEnd::SetUp();
    }
    void TearDown() override
    {
        OnboardingEndToEnd::TearDown();
        delete desktop;
        desktop = nullptr;
    }

    QString shotName(const char* what) const { return QStringLiteral("40-%1-%2").arg(GetParam().name, what); }

    // The program's icon in the panel along the top: its blue, wherever the tray put it.
    std::optional<QPoint> trayIcon()
    {
        const QImage strip = grabScreen(desktop->display(), QRect(0, 0, 1280, 40));
        QRect found;
        for (int y = 0; y < strip.height(); ++y)
            for (int x = 0; x < strip.width(); ++x)
                if (strip.pixelColor(x, y) == QColor(0x2f, 0x5d, 0x8a))
                    found |= QRect(x, y, 1, 1);
        return found.isEmpty() || found.width() > 40 ? std::nullopt : std::optional<QPoint>(found.center());
    }

    // Clicks the tray icon; the menu opens; the item at `index` (0 search, 1 tour,
    // 2 Settings, 3 quit) is clicked where its text stands.
    void clickTrayItem(int index)
    {
        QString menu;
        // (The panel's button takes a click only once the pointer has entered it, and a
        // menu popped up while the panel still handles the click can close again at
        // once: clicked again until the menu stays.)
        for (int attempt = 0; attempt < 4 && menu.isEmpty(); ++attempt) {
            const std::optional<QPoint> icon = trayIcon();
            ASSERT_TRUE(icon) << "the tray shows the icon";
            xdotool({"mousemove", QString::number(icon->x() - 2), QString::number(icon->y())});
            QThread::msleep(150);
            xdotool({"mousemove", QString::number(icon->x()), QString::number(icon->y())});
            QThread::msleep(150);
            xdotool({"click", "1"});
            if (waitUntil([&] { return !(menu = trayMenuWindow()).isEmpty(); }, 3000)) {
                QThread::msleep(500);
                if (trayMenuWindow() != menu)
                    menu.clear();
            }
        }
        ASSERT_FALSE(menu.isEmpty()) << "the menu opens and stays";
        const QRect area = windowGeometry(desktop->display(), menu.toUInt());
        const QImage image = grabScreen(desktop->display(), area);
        // The items' texts: bands of rows holding dark pixels, top to bottom. A gap of a
        // few rows is still the same line of text (the breve of "й" in "Вийти" stands
        // apart from its letters).
        QList<int> bands;
        int start = -1;
        int lastDark = -100;
        for (int y = 0; y < image.height(); ++y) {
            bool dark = false;
            for (int x = 0; x < image.width() && !dark; ++x)
                dark = image.pixelColor(x, y).lightness() < 90;
            if (!dark)
                continue;
            if (y - lastDark > 4) {
                if (start >= 0)
                    bands.append((start + lastDark) / 2);
                start = y;
            }
            lastDark = y;
        }
        if (start >= 0)
            bands.append((start + lastDark) / 2);
        if (bands.size() != 4)
            image.save(screenshotDir + "/failed-tray-menu-" + GetParam().name + ".png");
        ASSERT_EQ(bands.size(), 4) << "four items in the menu at " << area.x() << "," << area.y() << " "
                                   << area.width() << "×" << area.height();
        xdotool({"mousemove", QString::number(area.x() + 40), QString::number(area.y() + bands[index]), "click", "1"});
        QThread::msleep(300);
    }

    // The tray menu: the program's popup (an override-redirect window), on screen.
    QString trayMenuWindow()
    {
        const QString pid = QString::number(app->processId());
        for (const QString& window : QString::fromUtf8(desktop->run("xdotool", {"search", "--onlyvisible", "--pid", pid}).out)
                                         .split(u'\n', Qt::SkipEmptyParts)) {
            const QByteArray info = desktop->run("xwininfo", {"-id", window}).out;
            if (info.contains("Override Redirect State: yes") && info.contains("IsViewable"))
                return window;
        }
        return {};
    }
};

}  // namespace

TEST_P(StockDesktopEndToEnd, TheFirstStartEndsWithAWorkingShortcutAndTheTrayMenuWorks)
{
    const StockCase c = GetParam();
    ASSERT_EQ(desktop->groupsOfKeyV().value(desktop->keyboardGroup()), "Cyrillic_em") << "the Ukrainian layout types";
    // The window manager holds Alt+Space: the first free stand-in works, unstored.
    ASSERT_TRUE(waitForLog("Lampstride готовий: Meta+Alt+B відкриває пошук", 10000)) << qPrintable(log);
    EXPECT_TRUE(log.contains("Комбінацію Alt+Space уже використовує інша програма — пошук відкриває Meta+Alt+B"));
    EXPECT_FALSE(storedSettings().contains("shortcut")) << "the stand-in is not stored";

    // The tour's shortcut page shows the combination in effect and counts its presses.
    activateOnboarding();
    returnToPage("permission");
    returnToPage("hotkey");
    tourShot(shotName("tour-shortcut"));
    key(c.standInKeys);
    EXPECT_TRUE(waitForLog("натискань: 1")) << qPrintable(log);
    key(c.standInKeys);
    EXPECT_TRUE(waitForLog("натискань: 2")) << qPrintable(log);

    // Settings show the refused combination under the recorder; the recorder, holding
    // the keyboard, hears Alt+Space itself instead of the window manager's menu opening.
    openSettings();
    windowShot(settingsWindow(), shotName("settings"));
    const qsizetype beforeRecording = log.size();
    key("Tab");
    key("space");
    // The recorder takes the keyboard when it starts; a combination pressed before that
    // goes to the window manager (on a busy machine the start takes a moment).
    ASSERT_TRUE(waitUntil([&] {
        readLog();
        return log.indexOf("клавіатура в записувача", beforeRecording) >= 0;
    }, 5000)) << "the recorder holds the keyboard: " << qPrintable(log.mid(beforeRecording));
    key("alt+space");
    EXPECT_TRUE(waitForLog("Alt+Space — Цю комбінацію вже використовує")) << qPrintable(log);
    windowShot(settingsWindow(), shotName("settings-recording-alt-space"));
    key("Escape");  // ends recording, storing nothing
    closeSettings();
    EXPECT_FALSE(storedSettings().contains("shortcut")) << qPrintable(storedSettings());

    if (c.stock != VirtualDesktop::Stock::Xfce)
        return;
    // The tray: every item of the menu, clicked.
    ASSERT_TRUE(waitUntil([&] { return trayIcon().has_value(); }, 10000)) << "the icon appears in Xfce's panel";
    clickTrayItem(0);
    EXPECT_TRUE(waitUntil([&] { return !panelWindow().isEmpty(); }, 5000)) << "the search item opens the panel";
    screenshot(shotName("panel-from-tray"));
    key("Escape");
    key("Escape");
    clickTrayItem(2);
    EXPECT_TRUE(waitUntil([&] { return !settingsWindow().isEmpty(); }, 5000)) << "the Settings item";
    closeSettings();
    ASSERT_TRUE(closeOnboarding()) << "the tour closes";
    clickTrayItem(1);
    EXPECT_TRUE(waitUntil([&] { return !tourWindow().isEmpty(); }, 5000)) << "the tour item opens the tour again";
    clickTrayItem(3);
    EXPECT_TRUE(app->state() == QProcess::NotRunning || app->waitForFinished(5000)) << "the quit item ends the program";
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, StockDesktopEndToEnd,
    ::testing::Values(StockCase{"openbox-us-ua", VirtualDesktop::Stock::Openbox, "us,ua", 1, "super+alt+b"},
                      StockCase{"openbox-ua", VirtualDesktop::Stock::Openbox, "ua", 0, "super+alt+Cyrillic_i"},
                      StockCase{"xfce-us-ua", VirtualDesktop::Stock::Xfce, "us,ua", 1, "super+alt+b"},
                      StockCase{"xfce-ua", VirtualDesktop::Stock::Xfce, "ua", 0, "super+alt+Cyrillic_i"}),
    [](const auto& info) { return QString(info.param.name).replace(u'-', u'_').toStdString(); });

namespace {

// The program as installed (cmake --install into a prefix of its own), as a login
// session finds it through its autostart entry.
class InstalledEndToEnd : public SettingsEndToEnd {
protected:
    static void SetUpTestSuite()
    {
        SettingsEndToEnd::SetUpTestSuite();
        prefix = new QTemporaryDir;
        QProcess install;
        install.start("cmake", {"--install", QStringLiteral(LAMPSTRIDE_BUILD_DIR), "--prefix", prefix->path()});
        install.waitForFinished(120000);
        installed = install.exitCode() == 0 && QFile::exists(prefix->filePath("bin/lampstride"));
    }
    static void TearDownTestSuite()
    {
        delete prefix;
        prefix = nullptr;
        SettingsEndToEnd::TearDownTestSuite();
    }
    void SetUp() override
    {
        ASSERT_TRUE(installed) << "cmake --install into " << qPrintable(prefix->path());
        SettingsEndToEnd::SetUp();
    }
    QString programPath() const override { return prefix->filePath("bin/lampstride"); }

    static QTemporaryDir* prefix;
    static bool installed;
};

QTemporaryDir* InstalledEndToEnd::prefix = nullptr;
bool InstalledEndToEnd::installed = false;

}  // namespace

TEST_F(InstalledEndToEnd, TheLoginEntryStartsTheInstalledProgramInANewSession)
{
    // Switched on in Settings (the login switch has the keyboard first).
    openSettings();
    key("space");
    const QString entry = desktop->home() + "/config/autostart/com.lampstride.Lampstride.desktop";
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(entry); }, 3000)) << "the autostart entry is written";
    closeSettings();

    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString exec;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
        if (line.startsWith("Exec="))
            exec = line.mid(5);
    EXPECT_EQ(exec, prefix->filePath("bin/lampstride")) << "the entry names the installed program";

    // The session ends; a new one starts the entry's command as a session starter does:
    // its Exec split into arguments, run from the home folder in the session's environment.
    app->kill();
    app->waitForFinished(3000);
    log.clear();
    said.restart();
    pastesSeen = 0;
    const QStringList command = QProcess::splitCommand(exec.replace(QStringLiteral("%%"), QStringLiteral("%")));
    ASSERT_FALSE(command.isEmpty());
    app = std::make_unique<QProcess>();
    app->setProcessEnvironment(desktop->environment());
    app->setWorkingDirectory(desktop->home());
    app->start(command.first(), command.mid(1));
    EXPECT_TRUE(waitForLog("Lampstride готовий", 15000)) << qPrintable(log);
    openPanel();
    type("ів 3:16");
    key("Return");
    EXPECT_TRUE(insertionFinished()) << "the installed program finds its own bible.db and inserts";
    EXPECT_EQ(editorText(), quoted(verse("JHN", 3, 16), "Івана 3:16"));
    QFile::remove(entry);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
