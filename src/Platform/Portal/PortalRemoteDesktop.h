#pragma once

#include "SyntheticInput.h"

#include <QDBusConnection>
#include <QObject>
#include <QList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class LogSink;
class SettingsStore;

// Ctrl+V through the RemoteDesktop portal (GNOME, KDE): a keyboard session the user
// allows in the desktop's own dialog. From version 2 of the interface the desktop
// hands out a restore token, stored here, so later starts resume the permission
// without asking; version 1 (xdg-desktop-portal 1.16, Debian 12) has none, and the
// desktop asks again at each start. Either way the dialog is shown at most once a run.
class PortalRemoteDesktop : public QObject, public SyntheticInput {
    Q_OBJECT

public:
    enum class State { Idle, Starting, Started, Refused, Failed };
    Q_ENUM(State)

    static const QString interface;            // org.freedesktop.portal.RemoteDesktop
    static const QString restoreTokenKey;      // in the settings

    // The pause after the panel let the focus go, before the first key: the desktop
    // moves the keyboard focus to the editor on its own time, and a Control pressed
    // before that lands elsewhere while the V after it reaches the editor bare.
    static constexpr int focusSettleMs = 120;
    // Between two keys, after the portal answered the first.
    static constexpr int keyGapMs = 12;

    // `version` is the portal's RemoteDesktop version (see `offeredVersion`).
    PortalRemoteDesktop(QDBusConnection bus, uint version, SettingsStore& settings, LogSink& log, QObject* parent = nullptr);

    // The session's portal's RemoteDesktop version; nothing when it offers none
    // (asks it, briefly).
    static std::optional<uint> offeredVersion(const QDBusConnection& bus);
    static bool isOffered(const QDBusConnection& bus) { return offeredVersion(bus).has_value(); }

    // Creates the session, selects a keyboard and starts it: the desktop asks the user,
    // unless a stored restore token stands for their earlier answer. Once a run: a
    // refusal or a failure stands until the program starts again.
    void start();
    State state() const { return m_state; }

    bool isAvailable() override { return m_state == State::Started; }
    std::optional<QString> postPaste(PasteKeys keys) override;
    void requestPermission() override;
    QString unavailableReason() const override;
    bool asksPermission() const override { return true; }
    bool remembersPermission() const override { return m_version >= 2; }
    QString description() override
    {
        return remembersPermission()
            ? tr("Ctrl+V — портал RemoteDesktop (дозвіл дає робочий стіл і пам’ятає його)")
            : tr("Ctrl+V — портал RemoteDesktop версії 1 (дозвіл робочий стіл питає після кожного запуску)");
    }
    void whenPasteSent(std::function<void()> sent) override;

    // Keys pressed and not yet released (for tests and the log).
    QList<int> heldKeys() const { return m_held; }
    bool isTyping() const { return m_pasteUnderway; }

signals:
    void stateChanged();
    // The keys of one paste all went out and every one pressed was released.
    void pasteFinished(bool typed);

private slots:
    void onSessionClosed();

private:
    struct KeyStep {
        int code;
        bool pressed;
    };

    void setState(State state, const QString& problem = QString());
    void sendNextKey();
    void keyAnswered(const KeyStep& step, bool delivered, const QString& error);
    // Drops the keys not yet sent and queues the release of every key still down.
    void abandonPaste(const QString& why);
    void finishPaste(bool typed);

    QDBusConnection m_bus;
    uint m_version;
    SettingsStore& m_settings;
    LogSink& m_log;
    State m_state = State::Idle;
    bool m_asked = false;
    QString m_session;
    QString m_problem;
    std::deque<KeyStep> m_pending;
    QList<int> m_held;
    bool m_sending = false;  // a key is out, its answer awaited
    bool m_pasteUnderway = false;
    bool m_pasteFailed = false;
    std::vector<std::function<void()>> m_whenSent;
};
