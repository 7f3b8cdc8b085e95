// The program on GNOME Shell 43 on Wayland, as a new user runs it: a headless shell with
// its real portals (xdg-desktop-portal 1.16 and its GNOME back end), the Ukrainian layout
// alone, mousepad as the editor. GNOME offers no virtual keyboard and no data-control:
// Ctrl+V goes through the RemoteDesktop portal (its dialog answered once, as the user
// would), the clipboard through Qt's, which GNOME takes only from the focused window.
// The test's hands are Mutter's own remote-desktop interface (gnome_hands).

#include "BibleSource.h"
#include "GnomeDesktop.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QThread>

#include <linux/input-event-codes.h>

#include <algorithm>

namespace {

const QString binDir = QStringLiteral(LAMPSTRIDE_BIN_DIR);
const QString screenshotDir = QStringLiteral(LAMPSTRIDE_SCREENSHOT_DIR);

QString verse(const char* code, int chapter, int number)
{
    return sourceVerse(QStringLiteral(LAMPSTRIDE_BIBLE_TSV), code, chapter, number);
}

class GnomeEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        desktop = new GnomeDesktop({QStringLiteral("ua"), binDir + "/gnome_hands"});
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
        ASSERT_TRUE(desktop->writeAsUser(desktop->home() + "/config/com.lampstride.Lampstride.ini",
                                         "[General]\ncom.lampstride.onboardingVersionSeen=1\n"));
        // Something of the user's own on the clipboard.
        ASSERT_EQ(desktop->run("wl-copy", {userClipboard}).exitCode, 0);
        ASSERT_TRUE(waitUntil([&] { return clipboard() == userClipboard; }, 5000)) << "the user's clipboard is set";

        // mousepad with the keyboard: a key typed reaches its file (read back), and is taken away again.
        note = desktop->home() + "/note.txt";
        ASSERT_TRUE(desktop->writeAsUser(note, ""));
        editor = desktop->start("mousepad", {note});
        ASSERT_TRUE(waitUntil([&] {
            desktop->tap({KEY_S});
            return editorText().endsWith(QStringLiteral("і"));
        }, 20000)) << "mousepad has the keyboard, and the layout is Ukrainian: " << qPrintable(editorText());
        ASSERT_TRUE(desktop->chord({KEY_LEFTCTRL, KEY_A}) && desktop->tap({KEY_BACKSPACE}));
        ASSERT_TRUE(waitUntil([&] { return editorText().isEmpty(); }, 5000)) << "the probe is gone";

        QProcessEnvironment env = desktop->environment();
        env.insert("QT_LOGGING_RULES", "com.lampstride.Lampstride.panel.focus.debug=true");
        app = desktop->startWith(env, binDir + "/lampstride", {});
        ASSERT_TRUE(waitForLog("Lampstride готовий", 20000)) << qPrintable(log);
        ASSERT_TRUE(log.contains(desktop->remoteDesktopVersion() >= 2 ? "портал RemoteDesktop (дозвіл дає робочий стіл і"
                                                                         : "портал RemoteDesktop версії 1"))
            << qPrintable(log);
        allowTyping();
    }

    void TearDown() override
    {
        if (HasFailure()) {
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            desktop->screenshot().save(screenshotDir + "/failed-gnome-" + QString::fromUtf8(test->name()) + ".png");
            readLog();
            std::fprintf(stderr, "--- lampstride said:\n%s\n", qPrintable(log));
        }
        for (auto* process : {app.get(), editor.get()}) {
            if (process) {
                process->kill();
                process->waitForFinished(3000);
            }
        }
        log.clear();
    }

    // The RemoteDesktop dialog the start brings up, answered as a user does: the
    // "Allow remote interaction" switch, then Share (the dialog is centred on the
    // 1280×800 screen).
    void allowTyping()
    {
        for (int attempt = 0; attempt < 3 && !log.contains("введення дозволено"); ++attempt) {
            QThread::msleep(1500);
            ASSERT_TRUE(desktop->hands("move -4000 -4000") && desktop->hands("move 820 340") && desktop->hands("click"));
            QThread::msleep(300);
            ASSERT_TRUE(desktop->hands("move 22 -52") && desktop->hands("click"));
            waitForLog("введення дозволено", 3000);
        }
        ASSERT_TRUE(log.contains("введення дозволено")) << "the desktop's dialog was answered: " << qPrintable(log);
    }

    void readLog()
    {
        if (!app)
            return;
        app->waitForReadyRead(20);
        log += QString::fromUtf8(app->readAllStandardError());
    }
    bool waitForLog(const QString& text, int timeoutMs = 5000, int times = 1)
    {
        return waitUntil([&] {
            readLog();
            return log.count(text) >= times;
        }, timeoutMs);
    }

    QString clipboard() { return QString::fromUtf8(desktop->run("wl-paste", {"--no-newline"}).out); }

    // The editor's text, saved by Ctrl+S.
    QString editorText()
    {
        desktop->chord({KEY_LEFTCTRL, KEY_S});
        QThread::msleep(200);
        QFile file(note);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    // `lampstride --toggle`, as a desktop shortcut runs it; the panel takes the keyboard.
    void openPanel()
    {
        readLog();
        const qsizetype focused = log.count("панель має фокус клавіатури");
        ASSERT_EQ(desktop->run(binDir + "/lampstride", {"--toggle"}).exitCode, 0);
        ASSERT_TRUE(waitForLog("панель має фокус клавіатури", 5000, int(focused) + 1)) << "the panel has the keyboard";
        // A panel opened again within 10 s keeps its query: the user selects it first.
        ASSERT_TRUE(desktop->chord({KEY_LEFTCTRL, KEY_A}));
    }

    // One insertion of "ів 3:16"; true when the paste went out and the user's clipboard
    // is back. Its time from Return to the clipboard back goes into `took`.
    void insertJohn316(qint64* took = nullptr, const QString& shot = QString())
    {
        openPanel();
        ASSERT_TRUE(desktop->typeUkrainian("ів 3:16"));
        QThread::msleep(300);
        if (!shot.isEmpty())
            desktop->screenshot().save(screenshotDir + "/" + shot + ".png");
        readLog();
        const qsizetype pastes = log.count("надсилаю Ctrl+V");
        QElapsedTimer timer;
        timer.start();
        ASSERT_TRUE(desktop->tap({KEY_ENTER}));
        ASSERT_TRUE(waitForLog("надсилаю Ctrl+V", 5000, int(pastes) + 1)) << qPrintable(log);
        if (took)
            *took = timer.elapsed();
        // The program's keys are released and the user's text is served again.
        QThread::msleep(500);
    }

    static GnomeDesktop* desktop;
    const QString userClipboard = QStringLiteral("мій власний буфер");
    QString note;
    QString log;
    std::unique_ptr<QProcess> editor;
    std::unique_ptr<QProcess> app;
};

GnomeDesktop* GnomeEndToEnd::desktop = nullptr;

}  // namespace

// Twenty in a row, as someone writing a sermon inserts them: every verse exact, not one
// stray character, the user's text back on the clipboard after each, and no key left
// down afterwards (a letter typed after the run arrives as itself).
TEST_F(GnomeEndToEnd, TwentyInsertionsLandExactlyAndGiveTheClipboardBack)
{
    const QString one = quoted(verse("JHN", 3, 16), "Івана 3:16");
    QList<qint64> times;
    for (int round = 0; round < 20; ++round) {
        qint64 took = 0;
        insertJohn316(&took, round == 0 ? QStringLiteral("60-gnome-panel") : QString());
        if (HasFatalFailure())
            return;
        times.append(took);
        ASSERT_TRUE(waitUntil([&] { return clipboard() == userClipboard; }, 3000))
            << "round " << round << ": the user's clipboard is back: " << qPrintable(clipboard());
    }
    const QString text = editorText();
    EXPECT_EQ(text.count(one), 20) << qPrintable(text.left(400));
    EXPECT_EQ(text, one.repeated(20)) << "nothing but the verses";

    desktop->tap({KEY_S});
    EXPECT_TRUE(waitUntil([&] { return editorText().endsWith(one + QStringLiteral("і")); }, 3000))
        << "a letter typed afterwards arrives as itself: no Control or V left down";
    desktop->screenshot().save(screenshotDir + "/61-gnome-after.png");

    std::sort(times.begin(), times.end());
    std::printf("GNOME: Return → Ctrl+V sent, median %lld ms of %lld (min %lld, max %lld)\n",
                static_cast<long long>(times[times.size() / 2]), static_cast<long long>(times.size()),
                static_cast<long long>(times.first()), static_cast<long long>(times.last()));
}

// An image cannot come back on GNOME (only the focused window may set the clipboard,
// and only the verse's formats can be offered with it): the verse still lands, and the
// log names what is lost.
TEST_F(GnomeEndToEnd, AnImageIsNamedAsLostAndTheVerseStillLands)
{
    QByteArray png;
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    const QString file = desktop->home() + "/copied.png";
    ASSERT_TRUE(desktop->writeAsUser(file, png));
    ASSERT_EQ(desktop->run("sh", {"-c", "wl-copy --type image/png < " + file}).exitCode, 0);
    ASSERT_TRUE(waitUntil([&] { return desktop->run("wl-paste", {"--list-types"}).out.contains("image/png"); }, 5000))
        << "the user copied an image";

    insertJohn316();
    EXPECT_TRUE(waitForLog("інше (image/png) не повернеться")) << qPrintable(log);
    EXPECT_EQ(editorText(), quoted(verse("JHN", 3, 16), "Івана 3:16"));
}
