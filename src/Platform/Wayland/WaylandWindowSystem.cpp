#include "WaylandWindowSystem.h"

#include "SwayFocus.h"

#include <QGuiApplication>
#include <QWindow>

#include <unistd.h>

std::optional<AppWindow> WaylandWindowSystem::frontmostWindow()
{
    if (QWindow* own = QGuiApplication::focusWindow())
        return AppWindow{quint32(own->winId()), ownPid(), own->title(), QStringLiteral("Lampstride"), own->geometry()};
    // Its program, where the compositor says (sway): a terminal is pasted into its way.
    return AppWindow{previousWindowId, 0, tr("вікно, що мало фокус"), SwayFocus::appId().value_or(QString()),
                     QRect()};
}

void WaylandWindowSystem::activate(const AppWindow&)
{
    // The compositor gives the focus back when the panel hides; a client cannot ask.
}

bool WaylandWindowSystem::isActive(const AppWindow&)
{
    return QGuiApplication::focusWindow() == nullptr;
}

qint64 WaylandWindowSystem::ownPid() const
{
    return getpid();
}
