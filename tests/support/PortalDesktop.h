#pragma once

#include "UserSession.h"

#include <QImage>
#include <QProcess>
#include <QRect>

#include <memory>
#include <optional>

// What the GNOME and KDE test desktops share: a private session bus, where the real
// portals start on demand, and the test's hands — a harness holding the desktop's own
// input for the whole run (gnome_hands, kde_hands), driven by evdev key codes and
// relative pointer moves. The portal's RemoteDesktop version is read back at the start.
class PortalDesktop : public UserSession {
public:
    ~PortalDesktop() override;

    bool isRunning() const { return m_running; }
    QProcessEnvironment environment() const override;
    uint remoteDesktopVersion() const { return m_remoteDesktopVersion; }
    // The desktop as its own programs name it ("kwin 6.3.6", "GNOME Shell 48.7").
    QString desktopVersion() const { return m_desktopVersion; }
    int desktopMajor() const;

    // One command to the hands ("tap 31", "move 20 -5", "click"), answered "ok".
    bool hands(const QString& command) const;
    bool tap(const QList<uint>& codes) const;
    // The codes held down in turn, the last tapped, then let go in reverse.
    bool chord(const QList<uint>& codes) const;
    // Text typed on the Ukrainian layout by its keys: the Cyrillic letters of "ів",
    // "пс", "любов", digits, space, ':' and '-'.
    bool typeUkrainian(const QString& text) const;
    virtual QImage screenshot() const = 0;
    // Where the window with the keyboard is, as the compositor places it, where the
    // compositor says (KWin 6, whose pictures come late); nothing elsewhere.
    virtual std::optional<QRect> activeWindowGeometry() const { return std::nullopt; }

protected:
    // `program --version`'s own words, kept as desktopVersion(); false (and the desktop
    // refuses to start) when the environment variable `expected` names a major version
    // and this is another: the newest desktops' run asks for theirs.
    bool readVersion(const QString& program, const char* expected);
    // A bus at `name` in the runtime folder; its address into `address`.
    bool startBus(const QString& name, QString& address, std::unique_ptr<QProcess>& process);
    // The desktop's session variables, for services the bus starts on demand.
    void shareEnvironmentWithBus(const QStringList& names);
    // After the desktop runs: the hands, the portal's RemoteDesktop read back; running then.
    bool startHands(const QString& program);
    void stopAll(std::initializer_list<std::unique_ptr<QProcess>*> processes);
    void setWaylandDisplay(const QString& name) { m_waylandDisplay = name; }
    // Whether `name` is on the session bus now; whether it comes there within the time.
    bool busHasName(const QString& name) const;
    bool waitForBusName(const QString& name, int timeoutMs) const;

    std::unique_ptr<QProcess> m_sessionBus;
    std::unique_ptr<QProcess> m_hands;
    QString m_sessionAddress;

private:
    QString m_waylandDisplay;
    uint m_remoteDesktopVersion = 0;
    QString m_desktopVersion;
    bool m_running = false;
};
