#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>

#include <functional>

class LogSink;

// The GlobalShortcuts portal (KDE Plasma, GNOME 48 and later): the program names its
// shortcut and a preferred trigger, the desktop binds it through its own dialog and
// reports each press.
class PortalGlobalShortcuts : public QObject {
    Q_OBJECT

public:
    static const QString interface;  // org.freedesktop.portal.GlobalShortcuts

    PortalGlobalShortcuts(QDBusConnection bus, LogSink& log, QObject* parent = nullptr);

    // Whether the session's portal offers global shortcuts (asks it, briefly).
    static bool isOffered(const QDBusConnection& bus);
    // A combination as the portal's triggers write it: "ALT+space", "CTRL+ALT+b".
    static QString triggerOf(QKeyCombination combination);

    // Creates the session and binds `id`; `done(trigger)` with the desktop's description
    // of what it bound (empty when nothing was), or the reason it failed.
    void bind(const QString& id, const QString& description, const QString& preferredTrigger,
              std::function<void(bool bound, const QString& triggerOrProblem)> done);

signals:
    // Each press of a bound shortcut.
    void pressed(const QString& id);

private slots:
    void activated(const QDBusObjectPath& session, const QString& id, qulonglong timestamp, const QVariantMap& options);

private:
    QDBusConnection m_bus;
    LogSink& m_log;
    QString m_session;
};

// One shortcut as the portal passes it: (sa{sv}).
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};
Q_DECLARE_METATYPE(PortalShortcut)
