// Measures, on a private X server with openbox and mousepad, the time from the
// release of the global shortcut to the inserted text showing in the editor
// (mousepad marks its title with "*" the moment its buffer changes). Then the same
// insertion on the Wayland desktops: sway, KDE Plasma and GNOME are each driven by
// their end-to-end tests (the one place that knows how to start that desktop, answer
// its permission dialog and read its editor back), which print their own figures;
// this gathers them, so one run gives all four.
//
// The X11 insertion is measured idle and with both cores kept busy; last, the time
// `lampstride --toggle` takes to hand its request to the running program.
//
//   build/bin/insertion_latency [runs] [--x11-only]     (runs: default 20, X11 only)

#include "BusyCores.h"
#include "VirtualDesktop.h"
#include "XKeyboard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <X11/keysym.h>

#include <algorithm>
#include <memory>
#include <cstdio>

namespace {

// The lines of an end-to-end test's output that carry a figure ("… ms").
void printWaylandFigures(const QString& desktop, const QString& program, const QString& filter)
{
    QProcess test;
    test.setProcessChannelMode(QProcess::MergedChannels);
    test.start(QCoreApplication::applicationDirPath() + "/" + program, {"--gtest_filter=" + filter});
    if (!test.waitForFinished(10 * 60 * 1000) || test.exitCode() != 0) {
        std::printf("%s: no figure (the test did not pass: %s)\n", qPrintable(desktop),
                    qPrintable(program + " --gtest_filter=" + filter));
        return;
    }
    for (const QString& line : QString::fromUtf8(test.readAll()).split('\n')) {
        if (line.contains(QStringLiteral(" ms")) && !line.startsWith('['))
            std::printf("%s\n", qPrintable(line));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = args.size() > 1 && args[1].toInt() > 0 ? args[1].toInt() : 20;

    VirtualDesktop desktop({.windowManager = true});
    if (!desktop.isRunning()) {
        std::fprintf(stderr, "no desktop: %s\n", qPrintable(desktop.error()));
        return 1;
    }
    QTemporaryDir dir;
    const QString file = dir.filePath("latency.txt");
    QFile(file).open(QIODevice::WriteOnly);
    auto editor = desktop.start("mousepad", {file});
    const auto search = desktop.run("xdotool", {"search", "--sync", "--name", "latency.txt"}, 15000);
    const xcb_window_t window = QString::fromUtf8(search.out).split('\n', Qt::SkipEmptyParts).value(0).toUInt();
    desktop.run("xdotool", {"windowactivate", "--sync", QString::number(window)});
    auto harness = desktop.start(QCoreApplication::applicationDirPath() + "/insertion_harness",
                                 {"--shortcut", "Alt+Space", "--text", "Бог є любов"});
    harness->waitForReadyRead(10000);

    XKeyboard x(desktop.display());
    for (const bool busy : {false, true}) {
    std::unique_ptr<BusyCores> load = busy ? std::make_unique<BusyCores>() : nullptr;
    if (load && !load->isBusy())
        std::printf("(the cores could not be kept busy)\n");
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        // Press Alt+Space; the clock starts at the release of Space.
        x.key(XK_Alt_L, true);
        x.key(XK_space, true);
        QElapsedTimer clock;
        x.key(XK_space, false);
        clock.start();
        x.key(XK_Alt_L, false);
        while (!x.title(window).startsWith('*') && clock.elapsed() < 3000)
            QThread::usleep(500);
        times.push_back(clock.nsecsElapsed() / 1e6);
        QThread::msleep(600);  // let the clipboard restore run
        x.chord(XK_Control_L, XK_s);
        QElapsedTimer saved;
        saved.start();
        while (x.title(window).startsWith('*') && saved.elapsed() < 3000)
            QThread::msleep(5);
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    std::printf("X11 (openbox), %s: shortcut release -> text in mousepad, %d runs: median %.1f ms, min %.1f ms, max %.1f ms\n",
                busy ? "both cores busy" : "idle", runs, sorted[sorted.size() / 2], sorted.front(), sorted.back());
    std::fflush(stdout);
    }
    harness->kill();
    editor->kill();
    harness->waitForFinished();
    editor->waitForFinished();

    // `lampstride --toggle`, as a desktop's shortcut runs it, against the running program.
    auto program = desktop.start(QCoreApplication::applicationDirPath() + "/lampstride", {});
    QElapsedTimer up;
    up.start();
    while (!program->readAllStandardError().contains("готовий") && up.elapsed() < 20000)
        program->waitForReadyRead(100);
    std::vector<double> forwards;
    for (int i = 0; i < 2 * runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        desktop.run(QCoreApplication::applicationDirPath() + "/lampstride", {"--toggle"});
        forwards.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(forwards.begin(), forwards.end());
    std::printf("lampstride --toggle handed to the running program and exited, %zu runs: median %.1f ms, max %.1f ms "
                "(the bare cost of starting a process here, /bin/true, is about 3 ms)\n",
                forwards.size(), forwards[forwards.size() / 2], forwards.back());
    program->kill();
    program->waitForFinished();
    if (args.contains(QStringLiteral("--x11-only")))
        return 0;

    std::printf("\nThe Wayland desktops (Return → the paste; each desktop's own measure):\n");
    std::fflush(stdout);
    printWaylandFigures("sway", "wayland_e2e_tests", "WaylandEndToEnd.AKeyBindingOpensThePanelAndTheVerseLandsInTheEditor");
    printWaylandFigures("KDE Plasma and GNOME", "portal_desktop_e2e_tests", "*TwentyInsertions*");
    return 0;
}
