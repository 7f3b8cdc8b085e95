#pragma once

#include "KeyGrabber.h"

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

// The shortcut bound through KDE Plasma's own global-shortcut service (kglobalaccel, on
// the session bus; KWin hosts it on Wayland), where every KDE program keeps its global
// shortcuts: the user sees it, and can change it, in System Settings → Shortcuts under
// Lampstride. A combination another program holds there (KRunner holds Alt+Space in a
// stock Plasma) is refused, not stolen. Presses arrive as the service's signal.
class KdeGlobalAccel : public KeyGrabber {
    Q_OBJECT

public:
    explicit KdeGlobalAccel(QDBusConnection bus, QObject* parent = nullptr);

    // Whether the session bus has the service, running or to be started.
    static bool isOffered(const QDBusConnection& bus);
    // How the service writes a combination: Qt's key code with its modifiers.
    static int keyCodeOf(QKeyCombination combination) { return combination.toCombined(); }

    Result grab(QKeyCombination combination) override;
    void ungrab(QKeyCombination combination) override;
    bool isTakenElsewhere(QKeyCombination combination) override;
    // The holding component's own name, as System Settings shows it ("KRunner").
    std::optional<QString> holderOf(QKeyCombination combination) override;

    // Not the name of the desktop file: the service treats a component named so as
    // a launcher, starting the file at each press and sending the program nothing.
    static inline const QString component = QStringLiteral("com.lampstride.Lampstride");
    static inline const QString action = QStringLiteral("toggleSearchPanel");

private slots:
    void pressed(const QString& componentUnique, const QString& actionUnique, qlonglong timestamp);

private:
    // The keys the service keeps for the action now (empty: none).
    QList<int> setKeys(const QList<int>& keys);
    void listenForPresses();

    QDBusConnection m_bus;
    QStringList m_actionId;
    std::optional<QKeyCombination> m_bound;
    bool m_listening = false;
};
