// What each part of the program's start costs in resident memory, measured in this
// process step by step on a private X server: Qt's application and platform, fonts,
// the QML engine, the translation database with one worst-case search, and the
// panel built, drawn and used (Qt Quick's scene graph: the program's software
// renderer, or OpenGL when asked for).
//
//   build/bin/start_memory
//   QSG_RHI_BACKEND=opengl build/bin/start_memory

#include "BenchPanel.h"
#include "BibleDatabase.h"
#include "BibleSearchService.h"
#include "BackgroundSearch.h"
#include "FreedMemory.h"
#include "QuickRenderer.h"
#include "VirtualDesktop.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickView>
#include <QTest>

#include <cstdio>

namespace {

double statusMB(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Resident memory, and its anonymous part (the heap; the rest is mapped files: libraries, fonts, bible.db).
double last = 0;
void step(const char* what)
{
    const double now = statusMB("VmRSS");
    std::printf("%s %7.1f MB  (%+5.1f)  anonymous %5.1f\n",
                QString::fromUtf8(what).leftJustified(56).toUtf8().constData(), now, now - last, statusMB("RssAnon"));
    last = now;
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
    step("the process, Qt's libraries loaded");

    QApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    QuickRenderer::chooseDefault();
    step("QApplication on X11 (xcb)");

    QFontDatabase::families();
    step("fonts (the font database read)");

    auto database = std::move(BibleDatabase::open(QCoreApplication::applicationDirPath() + "/bible.db")).value();
    step("bible.db opened");
    BibleSearchService search(database.get());
    search.search(u"і");
    search.wordMatchCount(u"і");
    step("one worst-case search («і», the index read)");

    // The QML modules the panel imports, one at a time, in an engine of their own.
    {
        QQmlEngine engine;
        step("a QML engine");
        const std::pair<const char*, const char*> imports[] = {
            {"import QtQuick\nItem {}", "QtQuick"},
            {"import QtQuick\nimport QtQuick.Controls\nItem {}", "QtQuick.Controls (Fusion)"},
            {"import QtQuick\nimport QtQuick.Layouts\nItem {}", "QtQuick.Layouts"},
            {"import QtQuick\nimport QtQuick.Shapes\nItem {}", "QtQuick.Shapes"},
        };
        std::vector<std::unique_ptr<QObject>> kept;
        for (const auto& [source, name] : imports) {
            QQmlComponent component(&engine);
            component.setData(source, QUrl());
            kept.emplace_back(component.create());
            step((QStringLiteral("  import ") + QString::fromUtf8(name)).toUtf8().constData());
        }
    }
    FreedMemory::handBack();
    step("  (that engine gone again)");
    {
        QQuickView bare;
        step("an empty QQuickView");
        bare.setSource(QUrl(QStringLiteral("data:text/plain,import QtQuick; Rectangle { width: 10; height: 10 }")));
        step("  with one rectangle");
    }

    BackgroundSearch runner(&search);
    BenchPanel panel(search, database.get(), &runner);  // searching on a thread of its own, as the program does
    SearchPanelController& controller = panel.controller;
    controller.preload();
    step("the panel built (QML engine, SearchPanel.qml)");
    controller.show();
    // Measuring a panel that never showed would measure nothing.
    if (!QTest::qWaitForWindowExposed(panel.quick->view())) {
        std::fprintf(stderr, "the panel never showed\n");
        return 1;
    }
    QTest::qWait(300);
    const bool software = panel.quick->view()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    step(software ? "the panel drawn once (software scene graph)" : "the panel drawn once (OpenGL scene graph)");
    for (const char* query : {"любов", "«і»", "пс 23"}) {
        controller.state().setQuery(QString::fromUtf8(query));
        QTest::qWait(300);
        step((QStringLiteral("rows of ") + QString::fromUtf8(query) + QStringLiteral(" drawn")).toUtf8().constData());
    }
    controller.hide();
    QTest::qWait(300);
    FreedMemory::handBack();
    step("hidden, its last answer kept for a reopening");
    controller.state().reset();
    QTest::qWait(300);
    FreedMemory::handBack();
    step("the panel's state dropped, freed pages handed back (idle)");
    return 0;
}
