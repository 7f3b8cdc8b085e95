#pragma once

#include "PortalDesktop.h"

// A headless KDE Plasma 5.27 compositor, kwin_wayland --virtual, with its real portals
// (xdg-desktop-portal and its KDE back end) on a private session bus, run as the test
// user; the hands are KWin's fake input (kde_hands), screenshots KWin's own
// (kde_screenshot). The layouts are KDE's keyboard settings (kxkbrc). Read back before
// it counts as running: the Wayland socket, KWin on the bus, the portal's
// RemoteDesktop. Stopped on destruction.
class KdeDesktop : public PortalDesktop {
public:
    struct Options {
        QString layouts = QStringLiteral("ua,us");  // kxkbrc's LayoutList, the first in use
        QString handsProgram;                      // kde_hands
        QString screenshotProgram;                 // kde_screenshot
    };

    explicit KdeDesktop(const Options& options);
    ~KdeDesktop() override;

    QProcessEnvironment environment() const override;
    QImage screenshot() const override;

private:
    bool startKwin(const Options& options);

    std::unique_ptr<QProcess> m_kwin;
    QString m_screenshotProgram;
};
