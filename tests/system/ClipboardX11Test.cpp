// The real clipboard on a real X server: another client (xclip) owns rich content,
// the program puts its transient text there and then restores the earlier content,
// which must come back byte for byte.

#include "ClipboardService.h"
#include "Qt/QtPasteboard.h"
#include "VirtualDesktop.h"
#include "X11/X11SelectionReader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QElapsedTimer>
#include <QtGui/private/qtx11extras_p.h>

#include <signal.h>

#include <atomic>
#include <thread>

namespace {

QByteArray pngImage()
{
    QImage image(24, 16, QImage::Format_ARGB32);
    image.fill(QColor(30, 90, 160, 200));
    QPainter(&image).fillRect(4, 4, 8, 8, Qt::yellow);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Runs Qt's event loop until `condition` holds or the time is up.
bool pumpUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (condition())
            return true;
        QThread::msleep(10);
    }
    return condition();
}

QByteArray clipboardAs(const QString& target)
{
    const VirtualDesktop::Run read = guiTestDesktop().run("xclip", {"-selection", "clipboard", "-o", "-t", target});
    EXPECT_TRUE(read.finished) << "xclip -o " << qPrintable(target);
    return read.out;
}

// The misbehaving owner of the harness, once it holds the clipboard.
std::unique_ptr<QProcess> startReluctantOwner(const QStringList& arguments)
{
    auto owner = guiTestDesktop().start(QStringLiteral(LAMPSTRIDE_BIN_DIR "/reluctant_clipboard_owner"), arguments);
    EXPECT_TRUE(owner->waitForReadyRead(5000) && owner->readAll().startsWith("owner")) << "it owns the clipboard";
    return owner;
}

// Another client's clipboard as the program reads it: through a connection of its own.
struct ForeignClipboard {
    X11SelectionReader reader;
    QtPasteboard pasteboard{QGuiApplication::clipboard(), &reader};

    bool ownedElsewhere()
    {
        return pumpUntil([&] { return reader.hasOwner() && !QGuiApplication::clipboard()->ownsClipboard(); });
    }
};

}  // namespace

TEST(ClipboardX11, RichContentOfAnotherClientSurvivesATransientWrite)
{
    X11SelectionReader reader;
    const std::pair<QString, QByteArray> cases[] = {
        {"image/png", pngImage()},
        {"text/html", QByteArray("<meta charset=\"utf-8\"><b>Бог</b> є <i>любов</i>\n")},
    };
    for (const auto& [type, bytes] : cases) {
        QTemporaryFile file;
        ASSERT_TRUE(file.open());
        file.write(bytes);
        file.flush();
        // xclip owns the clipboard and serves it until someone else takes it.
        std::unique_ptr<QProcess> owner = guiTestDesktop().start(
            "xclip", {"-quiet", "-selection", "clipboard", "-t", type, "-i", file.fileName()});
        QtPasteboard pasteboard(QGuiApplication::clipboard(), &reader);
        ASSERT_TRUE(pumpUntil([&] { return pasteboard.types(0, QDeadlineTimer(1000)).contains(type); })) << qPrintable(type);

        ClipboardService service(pasteboard);
        ASSERT_TRUE(service.copyTransient("Івана 3:16"));
        EXPECT_EQ(QString::fromUtf8(clipboardAs("UTF8_STRING")), "Івана 3:16") << qPrintable(type);
        const QByteArray targets = clipboardAs("TARGETS");
        EXPECT_TRUE(targets.contains("org.nspasteboard.TransientType")) << targets.constData();
        EXPECT_EQ(clipboardAs("x-kde-passwordManagerHint"), "secret");
        EXPECT_TRUE(pumpUntil([&] { return owner->state() == QProcess::NotRunning; }))
            << "xclip gives up the clipboard once it is taken";

        service.restorePreviousIfNeeded();
        EXPECT_EQ(clipboardAs(type), bytes) << qPrintable(type) << " comes back byte for byte";
        EXPECT_FALSE(clipboardAs("TARGETS").contains("TransientType"));
    }
}

// Qt stamps its claim on the clipboard with the time of the last X event it read. A
// copy in another program that Qt has not read of yet (the user's copy a moment
// before, on a busy machine) is newer: the server ignores an older claim, while Qt
// believes it holds the clipboard, and the editor would paste the old content.
TEST(ClipboardX11, AWriteLandsBeforeQtHasReadOfAnotherProgramsNewerCopy)
{
    // Qt has a time of its own (without one it asks the server, and the fault hides).
    QGuiApplication::clipboard()->setText("до");
    ASSERT_TRUE(pumpUntil([] { return QGuiApplication::clipboard()->ownsClipboard(); }));
    const quint32 before = QX11Info::appTime();
    ASSERT_NE(before, quint32(XCB_CURRENT_TIME));
    // Another program takes the clipboard; nothing of Qt's events is read from here on.
    std::unique_ptr<QProcess> other = startReluctantOwner({"чуже"});
    ASSERT_EQ(QX11Info::appTime(), before) << "Qt has not read of the other program's copy";

    X11SelectionReader reader;
    QtPasteboard pasteboard(QGuiApplication::clipboard(), &reader);
    PasteboardItem verse;
    verse.set(Pasteboard::textType, QByteArray("Івана 3:16"));
    pasteboard.writeItems({verse});
    EXPECT_TRUE(other->waitForFinished(3000)) << "the server took the write: the other program lost the clipboard";
    QByteArray served;
    std::atomic<bool> read{false};
    std::thread reading([&] {
        served = clipboardAs("UTF8_STRING");
        read = true;
    });
    pumpUntil([&] { return read.load(); });
    reading.join();
    EXPECT_EQ(QString::fromUtf8(served), "Івана 3:16");
}

// An owner that is stopped, or that answers some formats and not others, must not
// freeze the program (Qt alone waits five seconds for every unanswered request), and
// a format that gave no bytes must not come back as an empty one. A stopped owner gives
// nothing: what it holds could not be put back, so the clipboard is left with it —
// nothing written, the format named. An owner silent on one private format while it
// gives the text is what GTK, browsers and office programs are: the format is left out
// (named), the verse goes on the clipboard, and the text comes back.
TEST(ClipboardX11, AnOwnerThatDoesNotAnswerIsGivenUpOnWithoutLosingWhatItGives)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QProcess>()> startOwner;
        bool inserted;
        QByteArray textAfter;
    };
    const Case cases[] = {
        {"stopped owner",
         [&] {
             auto owner = guiTestDesktop().start("xclip", {"-quiet", "-selection", "clipboard", "-i", "/dev/null"});
             EXPECT_TRUE(pumpUntil([&] { return clipboardAs("TARGETS").contains("UTF8_STRING"); })) << "xclip owns it";
             ::kill(static_cast<pid_t>(owner->processId()), SIGSTOP);
             return owner;
         },
         false, ""},
        {"owner silent on one private format", [] { return startReluctantOwner({"слово"}); }, true, "слово"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QProcess> owner = c.startOwner();
        ForeignClipboard foreign;
        ASSERT_TRUE(foreign.ownedElsewhere()) << c.name;
        ClipboardService service(foreign.pasteboard);
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(service.copyTransient("Івана 3:16"), c.inserted) << c.name;
        EXPECT_LT(timer.elapsed(), 2500) << c.name << ": the snapshot gives up instead of waiting for the owner";
        EXPECT_FALSE(service.lastUnread().isEmpty()) << c.name << ": the format is named";
        ::kill(static_cast<pid_t>(owner->processId()), SIGCONT);

        service.restorePreviousIfNeeded();
        if (!c.inserted) {
            EXPECT_FALSE(QGuiApplication::clipboard()->ownsClipboard()) << c.name << ": never taken from its owner";
        }
        EXPECT_TRUE(pumpUntil([&] { return clipboardAs("UTF8_STRING") == c.textAfter; })) << c.name;
        owner->kill();
        owner->waitForFinished(2000);
    }
}

// An owner that sends chunks for ever is given up on; it goes on writing into what it
// was given, and none of that may be taken for the next owner's data: the next
// insertion snapshots the new owner's text alone, and gives back exactly that.
TEST(ClipboardX11, AnAbandonedTransferNeverLeaksIntoTheNextSnapshot)
{
    // The old leak showed in about one round of three: eight make it plain.
    for (int round = 0; round < 8; ++round) {
        std::unique_ptr<QProcess> stuck = startReluctantOwner({"старе", "--endless-image"});
        ForeignClipboard foreign;
        ASSERT_TRUE(foreign.ownedElsewhere());
        ClipboardService service(foreign.pasteboard);
        // Given up on (or, when its chunks come faster than they are asked for, read as
        // refused): either way the transfer is abandoned while the owner goes on.
        if (service.copyTransient("перший вірш"))
            service.restorePreviousIfNeeded();

        auto next = guiTestDesktop().start("sh", {"-c", "printf NEWTEXT | xclip -quiet -selection clipboard -i"});
        ASSERT_TRUE(pumpUntil([&] { return clipboardAs("UTF8_STRING") == "NEWTEXT"; })) << "a new owner holds NEWTEXT";
        ASSERT_EQ(stuck->state(), QProcess::Running) << "the stuck owner goes on sending";
        ASSERT_TRUE(service.copyTransient("другий вірш")) << "round " << round << ": " << qPrintable(service.lastUnread().join(", "));
        service.restorePreviousIfNeeded();
        EXPECT_TRUE(pumpUntil([&] { return clipboardAs("UTF8_STRING") == "NEWTEXT"; })) << "round " << round;
        EXPECT_FALSE(clipboardAs("TARGETS").contains("image/png")) << "round " << round << ": nothing of the stuck owner";
        for (auto* p : {stuck.get(), next.get()}) {
            p->kill();
            p->waitForFinished(2000);
        }
    }
}

// Large content is read whole however long it takes to arrive, as long as it keeps
// arriving: a 50 MB image from xclip (INCR, 250–300 ms here), and an image sent
// slowly but steadily (64 KiB every 40 ms, over a second) — each back byte for byte.
TEST(ClipboardX11, LargeContentThatKeepsArrivingIsReadWholeAndComesBack)
{
    QTemporaryFile large;
    ASSERT_TRUE(large.open());
    QByteArray noise(50 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 2654435761u) >> 13);
    large.write(noise);
    large.flush();
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QProcess>()> startOwner;
        QByteArray image;
    };
    const Case cases[] = {
        {"50 MB from xclip",
         [&] {
             auto owner = guiTestDesktop().start("xclip", {"-quiet", "-selection", "clipboard", "-t", "image/png", "-i",
                                                           large.fileName()});
             EXPECT_TRUE(pumpUntil([&] { return clipboardAs("TARGETS").contains("image/png"); })) << "xclip owns it";
             return owner;
         },
         noise},
        {"slow but steady", [] { return startReluctantOwner({"слово", "--slow-image", QString::number(1536 * 1024)}); },
         QByteArray(1536 * 1024, '\x5a')},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QProcess> owner = c.startOwner();
        ForeignClipboard foreign;
        ASSERT_TRUE(foreign.ownedElsewhere()) << c.name;
        ClipboardService service(foreign.pasteboard);
        QElapsedTimer timer;
        timer.start();
        ASSERT_TRUE(service.copyTransient("Івана 3:16")) << c.name << ": unread " << qPrintable(service.lastUnread().join(", "));
        const qint64 took = timer.elapsed();
        service.restorePreviousIfNeeded();
        ASSERT_TRUE(pumpUntil([&] { return QGuiApplication::clipboard()->ownsClipboard(); })) << c.name;
        // Read by another client while this one serves it from Qt's event loop.
        QByteArray back;
        std::atomic<bool> read{false};
        std::thread reading([&] {
            back = clipboardAs("image/png");
            read = true;
        });
        pumpUntil([&] { return read.load(); }, 60000);
        reading.join();
        EXPECT_EQ(back.size(), c.image.size()) << c.name;
        EXPECT_TRUE(back == c.image) << c.name << ": byte for byte";
        std::printf("%s: snapshot %lld ms\n", c.name, static_cast<long long>(took));
        owner->kill();
        owner->waitForFinished(2000);
    }
}

// Where the desktop takes a clipboard only from the focused window (GNOME's Wayland),
// the user's text goes out with the verse and is served in its place after the paste:
// the same owner, no new write (the selection's timestamp stays). Only the verse's
// formats are declared, so no editor pastes the old content instead of the verse; what
// is not text cannot come back that way (and is said in the log).
TEST(ClipboardX11, WithoutWritesUnfocusedTheUsersTextIsHandedOverNotWrittenAgain)
{
    struct Case {
        const char* name;
        QString target;
        QByteArray bytes;
        QByteArray textAfter;
    };
    const Case cases[] = {
        {"text", "UTF8_STRING", QByteArray("мій власний буфер"), QByteArray("мій власний буфер")},
        {"image", "image/png", pngImage(), QByteArray()},
    };
    for (const Case& c : cases) {
        QTemporaryFile file;
        ASSERT_TRUE(file.open());
        file.write(c.bytes);
        file.flush();
        // Qt claims the clipboard with the time of the last X event it saw; it sees
        // xclip's when xclip takes the clipboard from it (else its claim may be older
        // than xclip's, and the server ignores it).
        QGuiApplication::clipboard()->setText("до");
        ASSERT_TRUE(pumpUntil([&] { return QGuiApplication::clipboard()->ownsClipboard(); })) << c.name;
        std::unique_ptr<QProcess> owner =
            guiTestDesktop().start("xclip", {"-quiet", "-selection", "clipboard", "-t", c.target, "-i", file.fileName()});
        X11SelectionReader reader;
        QtPasteboard pasteboard(QGuiApplication::clipboard(), &reader, /*writesWithoutFocus=*/false);
        const QString format = c.target == "UTF8_STRING" ? Pasteboard::textType : c.target;
        ASSERT_TRUE(pumpUntil([&] {
            return !QGuiApplication::clipboard()->ownsClipboard() && pasteboard.types(0, QDeadlineTimer(1000)).contains(format);
        })) << c.name;

        ClipboardService service(pasteboard);
        ASSERT_TRUE(service.copyTransient("Івана 3:16"));
        EXPECT_EQ(QString::fromUtf8(clipboardAs("UTF8_STRING")), "Івана 3:16") << c.name;
        EXPECT_EQ(QString::fromUtf8(clipboardAs("text/plain;charset=utf-8")), "Івана 3:16") << c.name << ": every name of the text";
        EXPECT_FALSE(clipboardAs("TARGETS").contains("image/png")) << c.name << ": only the verse's formats are declared";
        const QByteArray taken = clipboardAs("TIMESTAMP");
        ASSERT_FALSE(taken.isEmpty()) << c.name;

        service.restorePreviousIfNeeded();
        EXPECT_EQ(clipboardAs("UTF8_STRING"), c.textAfter) << c.name;
        EXPECT_EQ(clipboardAs("text/plain;charset=utf-8"), c.textAfter) << c.name;
        EXPECT_EQ(clipboardAs("TIMESTAMP"), taken) << c.name << ": no new write, the same content serving the user's text";
        owner->kill();
        owner->waitForFinished(2000);
    }

    // GTK offers the text as bare "text/plain" too, in ASCII with \uXXXX escapes: the
    // UTF-8 form is the one handed over, whatever the owner's order.
    {
        X11SelectionReader reader;
        QtPasteboard pasteboard(QGuiApplication::clipboard(), &reader, /*writesWithoutFocus=*/false);
        PasteboardItem verse;
        verse.set(Pasteboard::textType, QByteArray("Івана 3:16"));
        PasteboardItem gtkCopy;
        gtkCopy.set("text/plain", QByteArray("\\u043b\\u044e\\u0431\\u043e\\u0432"));
        gtkCopy.set("text/plain;charset=utf-8", QByteArray("любов"));
        pasteboard.writeItemsHandingOver({verse}, {gtkCopy});
        ASSERT_TRUE(pasteboard.handOver());
        EXPECT_EQ(QString::fromUtf8(clipboardAs("UTF8_STRING")), "любов");
        EXPECT_EQ(QString::fromUtf8(clipboardAs("text/plain;charset=utf-8")), "любов");
    }

    // The user copied something else before the hand-over: that stays.
    X11SelectionReader reader;
    QtPasteboard pasteboard(QGuiApplication::clipboard(), &reader, /*writesWithoutFocus=*/false);
    ClipboardService service(pasteboard);
    ASSERT_TRUE(service.copyTransient("Римлян 8:28"));
    QGuiApplication::clipboard()->setText("власна копія");
    service.restorePreviousIfNeeded();
    EXPECT_EQ(QString::fromUtf8(clipboardAs("UTF8_STRING")), "власна копія");
}

namespace {

QStringList messagesSaid;
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    messagesSaid.append(message);
}

}  // namespace

// The desktop may keep its own copy of what was offered first, the verse, and serve it
// once the program is gone (GNOME's Mutter does): a run that ends while it serves the
// user's text leaves a note, and the next start says so in the log. A later copy of the
// user's own through the program ends the note: nothing is said then.
TEST(ClipboardX11, ARunEndedWhileServingTheUsersTextIsToldAtTheNextStart)
{
    QTemporaryDir folder;
    const QString note = folder.filePath("clipboard-handed-over");
    QGuiApplication::clipboard()->setText("мій власний буфер");
    {
        X11SelectionReader reader;
        QtPasteboard pasteboard(QGuiApplication::clipboard(), &reader, /*writesWithoutFocus=*/false);
        pasteboard.keepHandOverNote(note);
        ClipboardService service(pasteboard);
        ASSERT_TRUE(service.copyTransient("Івана 3:16"));
        service.restorePreviousIfNeeded();
        EXPECT_TRUE(QFile::exists(note)) << "the user's text is served from the program";
    }  // the run ends without a word

    messagesSaid.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    X11SelectionReader reader;
    QtPasteboard next(QGuiApplication::clipboard(), &reader, /*writesWithoutFocus=*/false);
    next.keepHandOverNote(note);
    qInstallMessageHandler(previous);
    ASSERT_EQ(messagesSaid.size(), 1);
    EXPECT_TRUE(messagesSaid[0].startsWith("Попередній запуск Lampstride завершився, коли після вставки")) << qPrintable(messagesSaid[0]);
    EXPECT_TRUE(messagesSaid[0].contains("вірш замість вашого вмісту")) << qPrintable(messagesSaid[0]);
    EXPECT_FALSE(QFile::exists(note)) << "said once";

    ClipboardService service(next);
    ASSERT_TRUE(service.copyTransient("Римлян 8:28"));
    service.restorePreviousIfNeeded();
    ASSERT_TRUE(QFile::exists(note));
    service.copy("власна копія");
    EXPECT_FALSE(QFile::exists(note)) << "the clipboard is the user's own copy now";
}

TEST(ClipboardX11, AnEmptyClipboardStaysEmpty)
{
    QGuiApplication::clipboard()->clear();
    X11SelectionReader reader;
    QtPasteboard pasteboard(QGuiApplication::clipboard(), &reader);
    pumpUntil([&] { return pasteboard.itemCount() == 0; }, 1000);
    ClipboardService service(pasteboard);
    ASSERT_TRUE(service.copyTransient("текст"));
    service.restorePreviousIfNeeded();
    EXPECT_EQ(pasteboard.itemCount(), 0);
    EXPECT_TRUE(clipboardAs("UTF8_STRING").isEmpty());
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    installGuiTestEnvironment(argc, argv, {});
    return RUN_ALL_TESTS();
}
