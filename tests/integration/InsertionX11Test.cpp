// The insertion sequence on a real X server: mousepad holds the focus, the harness's
// global shortcut is pressed with xdotool, the text must arrive in mousepad and the
// clipboard must afterwards hold exactly what another client put there before.

#include "BusyCores.h"
#include "VirtualDesktop.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QThread>

namespace {

const QString harness = QStringLiteral(LAMPSTRIDE_BIN_DIR "/insertion_harness");
const QString insertedText = QStringLiteral("Івана 3:16\n«Бог є любов» — об’явлення");

QByteArray pngImage()
{
    QImage image(20, 12, QImage::Format_RGB32);
    image.fill(QColor(200, 160, 40));
    QPainter(&image).fillRect(2, 2, 6, 6, Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Polls like waitUntil, serving Qt events between looks (this process owns clipboards).
bool waitServingEvents(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents();
        if (condition())
            return true;
        QThread::msleep(20);
    }
    return condition();
}

// Reads lines the process prints until one starts with `prefix`.
std::optional<QString> waitForLine(QProcess& process, const QString& prefix, int timeoutMs = 10000)
{
    std::optional<QString> found;
    waitServingEvents([&] {
        process.waitForReadyRead(10);
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            if (line.startsWith(prefix) && !found)
                found = line;
        }
        return found.has_value();
    }, timeoutMs);
    return found;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An editor window on the desktop, holding the keyboard focus.
class Editor {
public:
    Editor(VirtualDesktop& desktop, bool windowManager) : m_desktop(desktop)
    {
        m_file = m_dir.filePath("note.txt");
        QFile(m_file).open(QIODevice::WriteOnly);
        m_process = desktop.start("mousepad", {m_file});
        const VirtualDesktop::Run search = desktop.run("xdotool", {"search", "--sync", "--name", "note.txt"}, 15000);
        m_window = QString::fromUtf8(search.out).split(u'\n', Qt::SkipEmptyParts).value(0);
        // Under a window manager the window is activated; without one, focused directly.
        desktop.run("xdotool", {windowManager ? "windowactivate" : "windowfocus", "--sync", m_window}, 5000);
    }
    ~Editor()
    {
        m_process->kill();
        m_process->waitForFinished(2000);
    }

    bool started() const { return !m_window.isEmpty(); }
    QString window() const { return m_window; }

    // Saves with Ctrl+S and returns what the file then holds.
    QString savedText()
    {
        m_desktop.run("xdotool", {"key", "--clearmodifiers", "ctrl+s"});
        QByteArray contents;
        waitServingEvents([&] { return !(contents = readFile(m_file)).isEmpty(); }, 5000);
        return QString::fromUtf8(contents);
    }

private:
    VirtualDesktop& m_desktop;
    QTemporaryDir m_dir;
    QString m_file;
    QString m_window;
    std::unique_ptr<QProcess> m_process;
};

struct Scenario {
    const char* name;
    bool windowManager;
    const char* layout;  // empty: the server's own (us)
    int group;           // the group that types: the Ukrainian one where there is one
};

class InsertionX11 : public ::testing::TestWithParam<Scenario> {};

}  // namespace

TEST_P(InsertionX11, TextArrivesInTheEditorAndTheClipboardComesBack)
{
    const Scenario scenario = GetParam();
    VirtualDesktop::Options options;
    options.windowManager = scenario.windowManager;
    options.keyboardLayout = QString::fromLatin1(scenario.layout);
    options.keyboardGroup = scenario.group;
    VirtualDesktop desktop(options);
    ASSERT_TRUE(desktop.isRunning()) << qPrintable(desktop.error());
    ASSERT_EQ(desktop.keyboardGroup(), scenario.group) << "the group that types";
    if (QString(scenario.layout).contains("ua")) {
        ASSERT_EQ(desktop.groupsOfKeyV().value(scenario.group), "Cyrillic_em") << "the Ukrainian layout is the one typing";
    }

    // Another program owns an image on the clipboard.
    const QByteArray image = pngImage();
    QTemporaryDir dir;
    QFile imageFile(dir.filePath("image.png"));
    imageFile.open(QIODevice::WriteOnly);
    imageFile.write(image);
    imageFile.close();
    std::unique_ptr<QProcess> owner =
        desktop.start("xclip", {"-quiet", "-selection", "clipboard", "-t", "image/png", "-i", imageFile.fileName()});
    ASSERT_TRUE(waitServingEvents([&] { return desktop.run("xclip", {"-selection", "clipboard", "-o", "-t", "image/png"}).out == image; }, 5000));

    Editor editor(desktop, scenario.windowManager);
    ASSERT_TRUE(editor.started());

    std::unique_ptr<QProcess> program = desktop.start(harness, {"--shortcut", "Alt+Space", "--text", insertedText});
    ASSERT_EQ(waitForLine(*program, "ready"), QString("ready")) << program->readAllStandardError().constData();

    desktop.run("xdotool", {"key", "alt+space"});
    const std::optional<QString> fired = waitForLine(*program, "fired");
    ASSERT_TRUE(fired);
    EXPECT_EQ(fired->section(u' ', 1).toULongLong(), editor.window().toULongLong()) << "the editor was the target";

    // The editor read the verse (the image was off the clipboard then), and only after
    // that the clipboard holds the image again.
    QByteArray log;
    ASSERT_TRUE(waitServingEvents([&] {
        log += program->readAllStandardError();
        return log.contains("прочитав вірш — повертаю буфер обміну");
    }, 5000)) << "the editor read the verse: " << log.constData();
    EXPECT_TRUE(waitServingEvents([&] {
        return desktop.run("xclip", {"-selection", "clipboard", "-o", "-t", "image/png"}).out == image;
    }, 3000)) << "the image comes back byte for byte";
    EXPECT_EQ(editor.savedText(), insertedText) << log.constData();

    program->kill();
    program->waitForFinished(2000);
}

INSTANTIATE_TEST_SUITE_P(Desktops, InsertionX11,
                         ::testing::Values(Scenario{"openbox", true, "", 0}, Scenario{"noWindowManager", false, "", 0},
                                           Scenario{"openboxUsUa", true, "us,ua", 1},
                                           Scenario{"noWindowManagerUsUa", false, "us,ua", 1},
                                           Scenario{"openboxUaUs", true, "ua,us", 0},
                                           // No Latin group at all: no key types "v".
                                           Scenario{"openboxUkrainianOnly", true, "ua", 0},
                                           Scenario{"noWindowManagerUkrainianOnly", false, "ua", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// An editor that reads the clipboard two seconds after Ctrl+V (a busy machine's) still
// gets the verse, and the user's clipboard comes back only after that read.
TEST(InsertionX11Reading, ALateReaderGetsTheVerseAndTheClipboardComesBackAfter)
{
    VirtualDesktop desktop({.windowManager = true});
    ASSERT_TRUE(desktop.isRunning()) << qPrintable(desktop.error());
    std::unique_ptr<QProcess> owner = desktop.start("sh", {"-c", "printf 'мій буфер' | xclip -quiet -selection clipboard -i"});
    ASSERT_TRUE(waitServingEvents([&] { return desktop.run("xclip", {"-selection", "clipboard", "-o"}).out == "мій буфер"; }, 5000));

    std::unique_ptr<QProcess> reader = desktop.start(LAMPSTRIDE_BIN_DIR "/late_reader", {"--delay", "2000"});
    const QString window = QString::fromUtf8(desktop.run("xdotool", {"search", "--sync", "--name", "late reader"}, 15000).out).trimmed();
    ASSERT_FALSE(window.isEmpty());
    desktop.run("xdotool", {"windowactivate", "--sync", window}, 5000);
    ASSERT_EQ(QString::fromUtf8(desktop.run("xdotool", {"getactivewindow"}).out).trimmed(), window) << "the reader has the focus";

    std::unique_ptr<QProcess> program = desktop.start(harness, {"--shortcut", "Alt+Space", "--text", insertedText});
    ASSERT_EQ(waitForLine(*program, "ready"), QString("ready"));
    desktop.run("xdotool", {"key", "alt+space"});
    ASSERT_TRUE(waitForLine(*program, "fired"));
    ASSERT_TRUE(waitForLine(*reader, "ctrl+v", 5000)) << "the paste reached the reader";
    EXPECT_EQ(desktop.run("xclip", {"-selection", "clipboard", "-o"}).out, insertedText.toUtf8())
        << "the verse waits on the clipboard while the reader has not read it";
    const std::optional<QString> pasted = waitForLine(*reader, "pasted ", 6000);
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->mid(7), QString(insertedText).replace(u'\n', QLatin1String("\\n")));
    EXPECT_TRUE(waitServingEvents([&] { return desktop.run("xclip", {"-selection", "clipboard", "-o"}).out == "мій буфер"; }, 3000))
        << "the user's clipboard comes back after the read";
    EXPECT_TRUE(program->readAllStandardError().contains("late reader прочитав вірш"));
    for (auto* p : {program.get(), reader.get()}) {
        p->kill();
        p->waitForFinished(2000);
    }
}

// What an owner serves, target by target, byte for byte: the protocol's words and the
// legacy encodings of the text (which any owner derives from the text itself) left out.
static QMap<QString, QByteArray> servedContent(VirtualDesktop& desktop)
{
    static const QStringList notCompared = {"TARGETS", "MULTIPLE", "TIMESTAMP", "SAVE_TARGETS", "DELETE", "INSERT_PROPERTY",
                                            "INSERT_SELECTION", "GTK_TEXT_BUFFER_CONTENTS", "STRING", "TEXT", "COMPOUND_TEXT",
                                            "org.nspasteboard.TransientType", "x-kde-passwordManagerHint"};
    QMap<QString, QByteArray> content;
    const QString targets = QString::fromUtf8(desktop.run("xclip", {"-selection", "clipboard", "-o", "-t", "TARGETS"}).out);
    for (const QString& target : targets.split(u'\n', Qt::SkipEmptyParts))
        if (!notCompared.contains(target))
            content.insert(target, desktop.run("xclip", {"-selection", "clipboard", "-o", "-t", target}).out);
    return content;
}

// Twenty insertions in a row on an Xfce desktop with its clipboard manager running and
// both cores kept busy, after the user copied in the editor itself: every verse lands,
// and afterwards the clipboard serves what the editor served, byte for byte.
TEST(InsertionX11Reading, TwentyInsertionsUnderLoadWithAClipboardManagerAfterACopyInTheEditor)
{
    VirtualDesktop desktop({.stock = VirtualDesktop::Stock::Xfce});
    ASSERT_TRUE(desktop.isRunning()) << qPrintable(desktop.error());
    std::unique_ptr<QProcess> manager = desktop.start("xfce4-clipman", {});
    Editor editor(desktop, true);
    ASSERT_TRUE(editor.started());
    // The user writes a line and copies it, in the editor.
    desktop.run("xdotool", {"type", "--delay", "5", "copied line "});
    desktop.run("xdotool", {"key", "--clearmodifiers", "ctrl+a", "ctrl+c", "ctrl+End"});
    ASSERT_TRUE(waitServingEvents([&] { return desktop.run("xclip", {"-selection", "clipboard", "-o"}).out == "copied line "; }, 5000))
        << "the editor holds the user's copy";
    const QMap<QString, QByteArray> copied = servedContent(desktop);
    ASSERT_TRUE(copied.contains("UTF8_STRING")) << qPrintable(QStringList(copied.keys()).join(", "));
    ASSERT_EQ(manager->state(), QProcess::Running) << "the clipboard manager runs";

    const BusyCores load;
    ASSERT_TRUE(load.isBusy()) << "every core is kept busy";
    std::unique_ptr<QProcess> program = desktop.start(harness, {"--shortcut", "Ctrl+Alt+J", "--text", "вірш"});
    ASSERT_EQ(waitForLine(*program, "ready"), QString("ready"));
    QByteArray log;
    for (int round = 0; round < 20; ++round) {
        desktop.run("xdotool", {"key", "ctrl+alt+j"});
        ASSERT_TRUE(waitForLine(*program, "fired")) << "round " << round;
        ASSERT_TRUE(waitServingEvents([&] {
            log += program->readAllStandardError();
            return log.count("прочитав вірш") == round + 1 && servedContent(desktop) == copied;
        }, 10000)) << "round " << round << ": the editor read the verse and the copy came back: " << log.constData();
    }
    EXPECT_EQ(editor.savedText(), "copied line " + QString("вірш").repeated(20));
    EXPECT_EQ(servedContent(desktop), copied) << "what the editor served, byte for byte";
    for (auto* p : {program.get(), manager.get()}) {
        p->kill();
        p->waitForFinished(2000);
    }
}

TEST(GlobalShortcutX11, AShortcutHeldByAnotherClientIsReportedTaken)
{
    VirtualDesktop desktop({});
    ASSERT_TRUE(desktop.isRunning()) << qPrintable(desktop.error());
    std::unique_ptr<QProcess> first = desktop.start(harness, {"--shortcut", "Ctrl+Alt+K", "--text", "x"});
    ASSERT_EQ(waitForLine(*first, "ready"), QString("ready"));
    std::unique_ptr<QProcess> second = desktop.start(harness, {"--shortcut", "Ctrl+Alt+K", "--text", "x"});
    EXPECT_EQ(waitForLine(*second, "taken"), QString("taken"));
    std::unique_ptr<QProcess> third = desktop.start(harness, {"--shortcut", "Ctrl+Alt+L", "--text", "x"});
    EXPECT_EQ(waitForLine(*third, "ready"), QString("ready")) << "another combination is free";
    for (auto* p : {first.get(), second.get(), third.get()}) {
        p->kill();
        p->waitForFinished(2000);
    }
}

TEST(GlobalShortcutX11, StillFiresAfterTheLayoutSwitches)
{
    VirtualDesktop desktop({.windowManager = false, .keyboardLayout = "us,ua", .keyboardGroup = 0});
    ASSERT_TRUE(desktop.isRunning()) << qPrintable(desktop.error());
    std::unique_ptr<QProcess> program = desktop.start(harness, {"--shortcut", "Alt+Space", "--text", "x"});
    ASSERT_EQ(waitForLine(*program, "ready"), QString("ready"));
    for (int group : {0, 1, 0}) {
        ASSERT_TRUE(desktop.selectKeyboardGroup(group));
        desktop.run("xdotool", {"key", "alt+space"});
        EXPECT_TRUE(waitForLine(*program, "fired", 5000)) << "layout group " << group;
    }
    // Released in either order: Alt first, then Space.
    desktop.run("xdotool", {"keydown", "alt", "keydown", "space", "keyup", "alt", "keyup", "space"});
    EXPECT_TRUE(waitForLine(*program, "fired", 5000)) << "Alt released before Space";
    program->kill();
    program->waitForFinished(2000);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
