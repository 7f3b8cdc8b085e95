// Measures, on a private X server with openbox and mousepad, the time from the
// release of the global shortcut to the inserted text showing in the editor
// (mousepad marks its title with "*" the moment its buffer changes). Then the same
// insertion on the Wayland desktops: sway, KDE Plasma and GNOME are each driven by
// their end-to-end tests (the one place that knows how to start that desktop, answer
// its permission dialog and read its editor back), which print their own figures;
// this gathers them, so one run gives all four.
//
//   build/bin/insertion_latency [runs] [--x11-only]     (runs: default 20, X11 only)

#include "VirtualDesktop.h"
#include "XKeyboard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <X11/keysym.h>

#include <algorithm>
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
    std::printf("X11 (openbox): shortcut release -> text in mousepad, %d runs: median %.1f ms, min %.1f ms, max %.1f ms\n", runs,
                sorted[sorted.size() / 2], sorted.front(), sorted.back());
    harness->kill();
    editor->kill();
    harness->waitForFinished();
    editor->waitForFinished();
    if (args.contains(QStringLiteral("--x11-only")))
        return 0;

    std::printf("\nThe Wayland desktops (Return → the paste; each desktop's own measure):\n");
    std::fflush(stdout);
    printWaylandFigures("sway", "wayland_e2e_tests", "WaylandEndToEnd.AKeyBindingOpensThePanelAndTheVerseLandsInTheEditor");
    printWaylandFigures("KDE Plasma and GNOME", "portal_desktop_e2e_tests", "*TwentyInsertions*");
    return 0;
}
