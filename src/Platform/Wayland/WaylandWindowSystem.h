#pragma once

#include "WindowSystem.h"

#include <QCoreApplication>

// Windows on Wayland: a client sees no other program's windows. The window the user
// typed in is the one the compositor focuses again when the panel hides; it counts as
// active once none of the program's own windows has the keyboard. A panel opened from
// one of the program's own windows (Settings, the tour) stands for that window, so
// nothing is pasted into the program itself.
class WaylandWindowSystem : public WindowSystem {
    Q_DECLARE_TR_FUNCTIONS(WaylandWindowSystem)

public:
    std::optional<AppWindow> frontmostWindow() override;
    void activate(const AppWindow& window) override;
    bool isActive(const AppWindow& window) override;
    qint64 ownPid() const override;

    // The stand-in for the window that had the focus before the panel.
    static const quint32 previousWindowId = 1;
};
