#pragma once

#include "PortalDesktop.h"

// A headless GNOME Shell 43 with its real portals (xdg-desktop-portal and its GNOME
// back end), on private session and system buses, run as the test user; the hands are
// one Mutter remote-desktop session held all along (gnome_hands); GNOME's settings daemon
// for keys runs the custom shortcuts. Read back before it
// counts as running: the Wayland socket, Mutter's remote desktop on the bus, the layout
// in GNOME's settings, the key daemon on the bus, the portal's RemoteDesktop. Stopped on destruction.
class GnomeDesktop : public PortalDesktop {
public:
    struct Options {
        QString layout = QStringLiteral("ua");  // GNOME's one input source, xkb name
        QString handsProgram;                  // the gnome_hands harness
    };

    explicit GnomeDesktop(const Options& options);
    ~GnomeDesktop() override;

    QProcessEnvironment environment() const override;
    // The whole screen, through gnome-screenshot.
    QImage screenshot() const override;

private:
    bool startShell(const Options& options);
    bool startMediaKeys();

    std::unique_ptr<QProcess> m_systemBus;
    std::unique_ptr<QProcess> m_shell;
    std::unique_ptr<QProcess> m_mediaKeys;
    QString m_systemAddress;
};
