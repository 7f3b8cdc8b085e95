#pragma once

#include "PortalDesktop.h"

// A headless KDE Plasma compositor (5.27 or 6), kwin_wayland, with its real portals
// (xdg-desktop-portal and its KDE back end) on a private session bus, run as the test
// user; the hands are KWin's fake input (kde_hands). Plasma 5.27 runs --virtual and
// takes its own screenshots (kde_screenshot). Plasma 6's virtual back end draws with
// QPainter and has no screenshot interface: there KWin runs as the one fullscreen
// window of a headless sway, and grim takes the pictures (they lag input by up to a
// second on a busy machine). The layouts are KDE's keyboard settings (kxkbrc). Read
// back before it counts as running: KWin's version, the Wayland socket, KWin on the
// bus, the portal's RemoteDesktop. Stopped on destruction.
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
    // Plasma 6: a KWin script prints the active window's frame into KWin's log.
    std::optional<QRect> activeWindowGeometry() const override;

private:
    bool copyKwin();
    bool startKwin(const Options& options);
    // Plasma 6: the headless sway KWin is drawn in.
    bool startPictureHost();

    std::unique_ptr<QProcess> m_pictureHost;
    std::unique_ptr<QProcess> m_kwin;
    QString m_screenshotProgram;
};
