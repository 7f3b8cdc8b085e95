#pragma once

#include "DesktopProcess.h"

#include <QList>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A private X server (Xvfb) for one test program, optionally with a window manager,
// and private HOME and XDG folders so nothing the test starts touches the user's.
// Everything started is stopped again on destruction.
class VirtualDesktop {
public:
    // Desktops as users have them, in place of the bare or tamed ones.
    enum class Stock {
        None,
        // openbox with the configuration it ships (/etc/xdg/openbox/rc.xml): Alt+Space
        // opens its window menu.
        Openbox,
        // Xfce as a session starts it: a D-Bus session bus, the settings daemon, xfwm4
        // with its stock key bindings and xfce4-panel with its default layout, whose
        // status tray is the tray host.
        Xfce,
    };

    struct Options {
        bool windowManager = false;  // openbox, with its own configuration that binds no keys
        QString keyboardLayout = {}; // "us", "ua" or lists such as "us,ua"; empty: the server's default.
                                     // The desktop does not start unless the server's keymap is that layout.
        int keyboardGroup = 0;       // the layout selected at start
        // Monitors side by side on one screen, as a desktop with two displays has them
        // (RandR monitors); empty: one monitor of 1280 × 800.
        QList<QRect> monitors = {};
        Stock stock = Stock::None;  // instead of `windowManager`
        // A session bus with the accessibility bus on it (at-spi-bus-launcher), switched
        // on as a running screen reader switches it on (org.a11y.Status.IsEnabled) and
        // read back; programs then talk to it (no NO_AT_BRIDGE).
        bool accessibility = false;
    };

    explicit VirtualDesktop(const Options& options);
    ~VirtualDesktop();

    bool isRunning() const { return m_running; }
    QString display() const { return m_display; }
    QString home() const { return m_home.path(); }
    QString error() const { return m_error; }

    // Runs a program on this display and waits for it, serving Qt events meanwhile
    // (a program that asks this process for the clipboard needs an answer).
    using Run = DesktopRun;
    Run run(const QString& program, const QStringList& arguments, int timeoutMs = 10000) const;
    // Starts a program that keeps running (an editor, a clipboard owner).
    std::unique_ptr<QProcess> start(const QString& program, const QStringList& arguments) const;

    QProcessEnvironment environment() const;
    // Makes this process one of the desktop's clients: its environment set here, before
    // the process's own QGuiApplication is made.
    void enter() const;

    // Selects a group of the keyboard layout, as the user's layout switch does
    // (0 is the first layout of "us,ua", 1 the second); and reads it back.
    bool selectKeyboardGroup(int group) const { return selectGroupOn(m_display, group); }
    int keyboardGroup() const { return groupOn(m_display); }
    static bool selectGroupOn(const QString& display, int group);
    // The first symbol of each group of the V key in the server's keymap, read back
    // from the server: ["v", "Cyrillic_em"] for "us,ua".
    QStringList groupsOfKeyV() const;
    static int groupOn(const QString& display);

private:
    bool startServer(const QList<QRect>& monitors);
    bool setMonitors(const QList<QRect>& monitors);
    bool startWindowManager();
    bool startStockOpenbox();
    bool startXfce();
    bool startSessionBus();
    bool startAccessibilityBus();
    // Waits until the running window manager names itself `name`.
    bool waitForWindowManager(const QString& name);
    bool setKeyboardLayout(const QString& layout);

    QTemporaryDir m_home;
    QString m_display;
    QString m_error;
    bool m_running = false;
    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_windowManager;
    // Xfce's session bus, settings daemon and panel.
    std::unique_ptr<QProcess> m_bus;
    std::unique_ptr<QProcess> m_accessibilityBus;
    bool m_accessibility = false;
    std::unique_ptr<QProcess> m_settingsDaemon;
    std::unique_ptr<QProcess> m_panel;
    QString m_busAddress;
    bool m_xfce = false;
};

// For test programs that need a Qt GUI: starts a desktop and a QGuiApplication on it
// before the first test, and stops both after the last.
void installGuiTestEnvironment(int& argc, char** argv, const VirtualDesktop::Options& options);
VirtualDesktop& guiTestDesktop();
