#pragma once

#include "UserSession.h"

#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A headless sway (the Debian package, its stock configuration plus one binding) for
// one test program, with a keyboard of the user's layout held all along, run as the
// test user (sway refuses root). Everything started is stopped on destruction.
class SwayDesktop : public UserSession {
public:
    struct Options {
        QString keyboardLayout = QStringLiteral("us,ua");  // read back from sway, or no start
        QString toggleCommand;  // bound to Alt+Space ("bindsym Mod1+space exec …"); empty: none
        QString keysProgram;    // the wayland_keys harness
    };

    explicit SwayDesktop(const Options& options);
    ~SwayDesktop();

    // `session` as a headless sway runs in: no screen, no input devices, drawn in memory,
    // its own Wayland socket (KdeDesktop draws Plasma 6 in one too).
    static QProcessEnvironment headless(QProcessEnvironment session);

    bool isRunning() const { return m_running; }
    QProcessEnvironment environment() const override;

    // The layouts of the held keyboard as sway reports them ("English (US)", "Ukrainian").
    QStringList keyboardLayouts() const;
    // Windows as sway's tree has them: whether one of this app id is shown, and which has the focus.
    bool isShown(const QString& appId) const;
    QString focusedAppId() const;
    QString windowTitle(const QString& appId) const;
    // The whole output, through grim.
    QImage screenshot() const;
    // Keys and combinations pressed on a US keyboard ("ctrl+s", "Return"); text typed
    // through wtype.
    bool press(const QStringList& keys) const;
    bool type(const QString& text) const;

private:
    bool startSway(const Options& options);
    // Every node of sway's window tree, depth first.
    QList<QJsonObject> treeNodes() const;

    std::unique_ptr<QProcess> m_sway;
    std::unique_ptr<QProcess> m_keyboard;
    QString m_keysProgram;
    QString m_waylandDisplay;
    QString m_swaySocket;
    bool m_running = false;
};
