#pragma once

#include "SyntheticInput.h"

#include <QDBusConnection>
#include <QObject>

class LogSink;
class SettingsStore;

// Ctrl+V through the RemoteDesktop portal (GNOME, KDE): a keyboard session the user
// allows once in the desktop's own dialog. The desktop's restore token is stored, so
// later starts resume the permission without asking again.
class PortalRemoteDesktop : public QObject, public SyntheticInput {
    Q_OBJECT

public:
    enum class State { Idle, Starting, Started, Refused, Failed };
    Q_ENUM(State)

    static const QString interface;            // org.freedesktop.portal.RemoteDesktop
    static const QString restoreTokenKey;      // in the settings

    PortalRemoteDesktop(QDBusConnection bus, SettingsStore& settings, LogSink& log, QObject* parent = nullptr);

    // Whether the session's portal offers remote desktop sessions (asks it, briefly).
    static bool isOffered(const QDBusConnection& bus);

    // Creates the session, selects a keyboard and starts it: the desktop asks the user,
    // unless a stored restore token stands for their earlier answer.
    void start();
    State state() const { return m_state; }

    bool isAvailable() override { return m_state == State::Started; }
    std::optional<QString> postPaste() override;
    void requestPermission() override;
    QString unavailableReason() const override;

signals:
    void stateChanged();

private:
    void setState(State state, const QString& problem = QString());
    void key(int evdevCode, bool pressed);

    QDBusConnection m_bus;
    SettingsStore& m_settings;
    LogSink& m_log;
    State m_state = State::Idle;
    QString m_session;
    QString m_problem;
};
