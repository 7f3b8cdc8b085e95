// Measures the panel on a private X server with openbox:
//  1. resident memory of the idle program with the panel preloaded, and again after searches,
//     beside CopyQ's (a peer tray program) on the same X server when it is installed;
//  2. shortcut release → panel visible and focused (median of 20);
//  3. keystroke → frame and keystroke → rows on screen, for the queries of the search benchmark,
//     with the search in the keystroke's event and in the background:
//     the panel is drawn in this process, the query's last character is typed into
//     its field, and the clock stops when the next frame has been presented.
//
//   build/bin/panel_benchmark

#include "BibleSearchService.h"
#include "ClipboardService.h"
#include "QuickRenderer.h"
#include "InsertionPreferences.h"
#include "MemorySettingsStore.h"
#include "Qt/QtLogSink.h"
#include "Qt/QtScheduler.h"
#include "QuickPanelWindow.h"
#include "SearchHistoryStore.h"
#include "BackgroundSearch.h"
#include "BenchPanel.h"
#include "SearchPanelController.h"
#include "VirtualDesktop.h"
#include "XKeyboard.h"
#include "X11/X11Connection.h"
#include "X11/X11WindowSystem.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

long statusKiB(qint64 pid, const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLong();
    return 0;
}

// "107.5 MB (anonymous 60.1, files 41.0, shared 6.4)": the heap apart from mapped libraries and bible.db.
QByteArray residentSummary(qint64 pid)
{
    return QStringLiteral("%1 MB (anonymous %2, files %3, shared memory %4)")
        .arg(statusKiB(pid, "VmRSS") / 1024.0, 0, 'f', 1)
        .arg(statusKiB(pid, "RssAnon") / 1024.0, 0, 'f', 1)
        .arg(statusKiB(pid, "RssFile") / 1024.0, 0, 'f', 1)
        .arg(statusKiB(pid, "RssShmem") / 1024.0, 0, 'f', 1)
        .toUtf8();
}

// Proportional set size (shared pages split among their users), from smaps_rollup.
double pssMB(qint64 pid)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    rollup.open(QIODevice::ReadOnly);
    for (const QByteArray& line : rollup.readAll().split('\n'))
        if (line.startsWith("Pss:"))
            return line.mid(4).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// A peer tray program, CopyQ, idle on the same X server (when it is installed): the
// figure this program's memory is measured against. Its main process only; the helper
// it starts for the clipboard is reported apart.
class CopyQPeer {
public:
    explicit CopyQPeer(VirtualDesktop& desktop) : m_desktop(desktop)
    {
        if (QStandardPaths::findExecutable(QStringLiteral("copyq")).isEmpty())
            return;
        m_server = desktop.start(QStringLiteral("copyq"), {});
        // Ready once it answers a command.
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 15000) {
            auto ask = desktop.start(QStringLiteral("copyq"), {QStringLiteral("eval"), QStringLiteral("1")});
            if (ask->waitForFinished(3000) && ask->exitCode() == 0)
                break;
            QThread::msleep(200);
        }
        QThread::sleep(2);
    }
    ~CopyQPeer()
    {
        if (m_server) {
            m_desktop.start(QStringLiteral("copyq"), {QStringLiteral("exit")})->waitForFinished(3000);
            m_server->waitForFinished(3000);
        }
    }
    bool running() const { return m_server && m_server->state() == QProcess::Running; }
    qint64 pid() const { return m_server->processId(); }
    // The helper's resident memory, all its children together.
    double helpersMB() const
    {
        double total = 0;
        QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid()));
        children.open(QIODevice::ReadOnly);
        for (const QByteArray& child : children.readAll().split(' '))
            if (!child.trimmed().isEmpty())
                total += statusKiB(child.trimmed().toLongLong(), "VmRSS") / 1024.0;
        return total;
    }

private:
    VirtualDesktop& m_desktop;
    std::unique_ptr<QProcess> m_server;
};

// This program's memory beside the peer's, in one line each, with their ratio.
void printBesidePeer(const char* when, qint64 pid, const CopyQPeer& peer)
{
    const double rss = statusKiB(pid, "VmRSS") / 1024.0;
    const double pss = pssMB(pid);
    if (!peer.running()) {
        std::printf("%s: Lampstride RSS %.1f MB, PSS %.1f MB (CopyQ is not installed: no peer to compare)\n", when, rss, pss);
        return;
    }
    const double peerRss = statusKiB(peer.pid(), "VmRSS") / 1024.0;
    const double peerPss = pssMB(peer.pid());
    std::printf("%s: Lampstride RSS %.1f MB, PSS %.1f MB | CopyQ main process RSS %.1f MB, PSS %.1f MB (its helpers "
                "%.1f MB more) | ratio RSS %.2f, PSS %.2f\n",
                when, rss, pss, peerRss, peerPss, peer.helpersMB(), rss / peerRss, pss / peerPss);
}

// Starts lampstride and waits until it is ready and has settled.
std::unique_ptr<QProcess> startProgram(VirtualDesktop& desktop)
{
    auto app = desktop.start(QCoreApplication::applicationDirPath() + "/lampstride", {});
    QString log;
    QElapsedTimer wait;
    wait.start();
    while (!log.contains("готовий") && wait.elapsed() < 15000) {
        app->waitForReadyRead(50);
        log += QString::fromUtf8(app->readAllStandardError());
    }
    QThread::sleep(2);
    return app;
}

void measureProgram(VirtualDesktop& desktop)
{
    const CopyQPeer peer(desktop);
    // The first start opens the tour; every later one starts quietly in the tray.
    const QString settings = desktop.home() + "/config/com.lampstride.Lampstride.ini";
    QFile::remove(settings);
    auto first = startProgram(desktop);
    std::printf("first start, tour open: resident memory %s\n", residentSummary(first->processId()).constData());
    first->kill();
    first->waitForFinished(3000);
    QFile file(settings);
    file.open(QIODevice::WriteOnly);
    file.write("[General]\ncom.lampstride.onboardingVersionSeen=1\n");
    file.close();

    auto app = startProgram(desktop);
    std::printf("idle program, panel preloaded: resident memory %s\n", residentSummary(app->processId()).constData());
    printBesidePeer("idle, before any search", app->processId(), peer);

    XKeyboard keys(desktop.display());
    const xcb_window_t before = keys.focus();
    std::vector<double> times;
    for (int run = 0; run < 20; ++run) {
        keys.key(XK_Alt_L, true);
        keys.key(XK_space, true);
        QElapsedTimer clock;
        keys.key(XK_space, false);
        clock.start();
        keys.key(XK_Alt_L, false);
        // Visible and focused: the focus has moved to a mapped window that is not the one before.
        xcb_window_t focused = XCB_NONE;
        while (clock.elapsed() < 2000) {
            focused = keys.focus();
            if (focused != before && focused > 1 && keys.viewable(focused))
                break;
            QThread::usleep(200);
        }
        times.push_back(clock.nsecsElapsed() / 1e6);
        QThread::msleep(150);
        keys.key(XK_Escape, true);  // leave the panel empty, then hide it with the shortcut
        keys.key(XK_Escape, false);
        keys.key(XK_Alt_L, true);
        keys.key(XK_space, true);
        keys.key(XK_space, false);
        keys.key(XK_Alt_L, false);
        QThread::msleep(250);
    }
    std::printf("shortcut release -> panel visible and focused, 20 runs: median %.1f ms, max %.1f ms\n", median(times),
                *std::max_element(times.begin(), times.end()));

    // Once more, with searches typed in the panel (words, the worst case, a chapter), then hidden: the
    // memory the program keeps once it has been used (the panel's state is dropped 10 s after hiding).
    keys.key(XK_Alt_L, true);
    keys.key(XK_space, true);
    keys.key(XK_space, false);
    keys.key(XK_Alt_L, false);
    QThread::msleep(300);
    for (const char* query : {"любов", "«і»", "пс 23"}) {
        auto typing = desktop.start(QStringLiteral("xdotool"), {"type", "--delay", "30", QString::fromUtf8(query)});
        typing->waitForFinished(10000);
        QThread::msleep(500);
        keys.key(XK_Escape, true);
        keys.key(XK_Escape, false);
        QThread::msleep(100);
    }
    keys.key(XK_Alt_L, true);
    keys.key(XK_space, true);
    keys.key(XK_space, false);
    keys.key(XK_Alt_L, false);
    QThread::sleep(12);
    std::printf("idle program after searches in the panel: resident memory %s\n",
                residentSummary(app->processId()).constData());
    printBesidePeer("idle, after searches", app->processId(), peer);
    app->terminate();
    app->waitForFinished(3000);
}

// Synchronous: the search runs inside the keystroke's event, the frame waits for it.
// In the background: the keystroke's frame comes at once; "rows" is the first frame
// that shows the answer.
void measureTyping(bool background)
{
    auto database = std::move(BibleDatabase::open(QCoreApplication::applicationDirPath() + "/bible.db")).value();
    BibleSearchService search(database.get());
    BackgroundSearch runner(&search);
    BenchPanel panel(search, database.get(), background ? &runner : nullptr);
    SearchPanelController& controller = panel.controller;
    QuickPanelWindow*& quick = panel.quick;
    controller.show();
    // Timing a window that never showed would measure nothing.
    if (!QTest::qWaitForWindowActive(quick->view())) {
        std::fprintf(stderr, "the panel never became the active window\n");
        std::exit(1);
    }
    QQuickView* view = quick->view();

    const char* queries[] = {"ів 3:16", "пс 23", "1 кор 13:4-7", "любов", "бог є любов", "«любов»",
                             "мат", "пастир", "і", "а", "в", "«і»", "і в"};
    std::printf("\n%s\n%-16s %10s %10s %10s %10s\n",
                background ? "searching in the background:" : "searching in the keystroke's event:", "keystroke →",
                "frame med", "frame max", "rows med", "rows max");
    for (const char* q : queries) {
        const QString query = QString::fromUtf8(q);
        std::vector<double> frames;
        std::vector<double> rows;
        for (int run = 0; run < 7; ++run) {
            controller.state().reset();
            controller.state().setQuery(query.chopped(1));
            QTest::qWait(80);
            controller.state().settle();
            QTest::qWait(20);
            bool answered = !background;
            double frameMs = -1;
            double rowsMs = -1;
            QElapsedTimer clock;
            // A frame shows the rows when the answer was in before the frame was made
            // (an answer handed over as a frame is presented shows in the next one).
            bool frameHasRows = false;
            auto making = QObject::connect(view, &QQuickWindow::beforeSynchronizing, [&] { frameHasRows = answered; });
            auto frame = QObject::connect(view, &QQuickWindow::frameSwapped, [&] {
                const double now = clock.nsecsElapsed() / 1e6;
                if (frameMs < 0)
                    frameMs = now;
                if (frameHasRows && rowsMs < 0)
                    rowsMs = now;
            });
            auto answer = QObject::connect(&controller.state(), &SearchPanelState::outcomeChanged, [&] { answered = true; });
            clock.start();
            if (query.back().unicode() < 128) {
                QTest::keyClick(view, query.back().toLatin1());
            } else {
                // A Cyrillic letter or a quotation mark: a key event carrying its text.
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, query.right(1));
                QGuiApplication::sendEvent(view, &press);
            }
            while (rowsMs < 0 && clock.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            frames.push_back(frameMs);
            rows.push_back(rowsMs);
            QObject::disconnect(making);
            QObject::disconnect(frame);
            QObject::disconnect(answer);
            if (controller.state().query() != query)
                std::fprintf(stderr, "  (typed %s, field holds %s)\n", q, qPrintable(controller.state().query()));
        }
        QString label = query;
        std::printf("%s %10.1f %10.1f %10.1f %10.1f\n", label.leftJustified(16).toUtf8().constData(), median(frames),
                    *std::max_element(frames.begin(), frames.end()), median(rows),
                    *std::max_element(rows.begin(), rows.end()));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    VirtualDesktop desktop({.windowManager = true});
    if (!desktop.isRunning()) {
        std::fprintf(stderr, "no desktop: %s\n", qPrintable(desktop.error()));
        return 1;
    }
    desktop.enter();
    QGuiApplication app(argc, argv);
    QuickRenderer::chooseDefault();  // as the program draws
    measureProgram(desktop);
    measureTyping(false);
    measureTyping(true);
    return 0;
}
