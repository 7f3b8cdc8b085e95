#pragma once

#include "UserSession.h"

#include <QImage>
#include <QProcess>

#include <memory>

// A headless GNOME Shell 43 with its real portals (xdg-desktop-portal and its GNOME
// back end), on private session and system buses, run as the test user. The test's
// hands are one Mutter remote-desktop session held all along (gnome_hands). Every
// set-up is read back before the desktop counts as running: the Wayland socket, the
// portal's RemoteDesktop interface and its version, the keyboard layout in GNOME's
// settings. Everything started is stopped on destruction.
class GnomeDesktop : public UserSession {
public:
    struct Options {
        QString layout = QStringLiteral("ua");  // GNOME's input source, xkb name
        QString handsProgram;                  // the gnome_hands harness
    };

    explicit GnomeDesktop(const Options& options);
    ~GnomeDesktop() override;

    bool isRunning() const { return m_running; }
    QProcessEnvironment environment() const override;
    // The RemoteDesktop version the portal reports (read at the start).
    uint remoteDesktopVersion() const { return m_remoteDesktopVersion; }

    // The hands: evdev key codes (as `gnome_hands` takes them) and the pointer.
    bool hands(const QString& command) const;
    bool tap(const QList<uint>& codes) const;
    bool chord(const QList<uint>& codes) const;
    // Text typed on the Ukrainian layout by its keys: Cyrillic letters of that layout,
    // digits, space, ':' and '-'.
    bool typeUkrainian(const QString& text) const;
    // The whole screen, through gnome-screenshot.
    QImage screenshot() const;

private:
    bool startBus(const QString& name, QString& address, std::unique_ptr<QProcess>& process);
    bool startShell(const Options& options);

    std::unique_ptr<QProcess> m_sessionBus;
    std::unique_ptr<QProcess> m_systemBus;
    std::unique_ptr<QProcess> m_shell;
    std::unique_ptr<QProcess> m_hands;
    QString m_sessionAddress;
    QString m_systemAddress;
    QString m_waylandDisplay;
    uint m_remoteDesktopVersion = 0;
    bool m_running = false;
};
