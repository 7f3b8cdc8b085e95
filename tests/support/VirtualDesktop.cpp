/*
 * Builds an X11 desktop on a private Xvfb server, with the monitors, buses, window manager and
 * keyboard layout the options ask for, and takes it down again. The constructor chains the steps
 * with &&, so they run in a fixed order and the first failure skips the rest and leaves m_running
 * false. What the steps learn (the display, the bus address, whether this is Xfce) goes into
 * environment(), which run() and start() give to each program. Most steps end by polling or
 * reading back, because a started process is not yet a usable service. For GUI tests a googletest
 * environment holds one such desktop for the whole run and creates the QGuiApplication inside it.
 */
#include "VirtualDesktop.h"

#include "DesktopProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <xcb/xcb.h>
// xkb.h names a structure field "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>

namespace {

// openbox with no key bindings at all: Alt+Space and friends stay free for the program.
const char openboxConfig[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <keyboard></keyboard>
  <mouse></mouse>
</openbox_config>
)";

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    return waitUntil(condition, timeoutMs);
}

}  // namespace

VirtualDesktop::VirtualDesktop(const Options& options)
{
    // These have to exist before the first program starts, since environment() points every one of
    // them here.
    for (const char* folder : {"config", "data", "cache", "runtime"})
        QDir(m_home.path()).mkpath(QString::fromLatin1(folder));
    // XDG asks that the runtime folder be open to its owner alone; mkpath() leaves it as wide as
    // the umask allows.
    QFile::setPermissions(m_home.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A stock desktop brings its own window manager, so `windowManager` counts only with
    // Stock::None; when it is off there as well, having nothing to start is a success.
    const auto startDesktop = [&] {
        switch (options.stock) {
        case Stock::Openbox:
            return startStockOpenbox();
        case Stock::Xfce:
            return startXfce();
        case Stock::None:
            break;
        }
        return !options.windowManager || startWindowManager();
    };
    // Set before the chain below, because environment() reads it for the programs started there.
    m_accessibility = options.accessibility;
    // Each optional step is written as "not asked for, or done", so an option left out counts as
    // success. The buses come before the desktop, so that its programs find them when they start.
    // The group comes last, as it picks among the groups the layout has just loaded.
    m_running = startServer(options.monitors) && (options.monitors.isEmpty() || setMonitors(options.monitors))
        && (!options.accessibility || (startSessionBus() && startAccessibilityBus()))
        && startDesktop()
        && (options.keyboardLayout.isEmpty() || setKeyboardLayout(options.keyboardLayout))
        && (options.keyboardGroup == 0 || selectKeyboardGroup(options.keyboardGroup));
}

VirtualDesktop::~VirtualDesktop()
{
    // The reverse of the order they start in, with the server last: an X client whose server goes
    // first loses its connection instead of ending on the signal. Entries never started are null
    // and passed over.
    for (auto* process : {m_panel.get(), m_settingsDaemon.get(), m_windowManager.get(), m_accessibilityBus.get(), m_bus.get(),
                          m_server.get()}) {
        if (process && process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(3000))
                process->kill();
            process->waitForFinished(1000);
        }
    }
}

void VirtualDesktop::enter() const
{
    // This changes the calling process itself, so it has to come before a QGuiApplication is made,
    // which reads DISPLAY and QT_QPA_PLATFORM at that moment.
    const QProcessEnvironment env = environment();
    for (const QString& key : env.keys())
        qputenv(key.toLocal8Bit(), env.value(key).toLocal8Bit());
}

QProcessEnvironment VirtualDesktop::environment() const
{
    // The base is the environment of whoever runs the tests, so variables that lead to their own
    // desktop are replaced or removed below.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", m_display);
    env.insert("HOME", m_home.path());
    env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
    env.insert("XDG_DATA_HOME", m_home.filePath("data"));
    env.insert("XDG_CACHE_HOME", m_home.filePath("cache"));
    env.insert("XDG_RUNTIME_DIR", m_home.filePath("runtime"));
    env.insert("QT_QPA_PLATFORM", "xcb");
    if (!m_accessibility)
        env.insert("NO_AT_BRIDGE", "1");  // GTK programs: no accessibility bus to look for
    env.insert("QT_LOGGING_RULES", "com.lampstride.Lampstride.keyboard.debug=true;com.lampstride.Lampstride.onboarding.debug=true;"
                                   "com.lampstride.Lampstride.recorder.debug=true;com.lampstride.Lampstride.panel.rows.debug=true;"
                                   "com.lampstride.Lampstride.panel.focus.debug=true");
    env.remove("WAYLAND_DISPLAY");
    // The desktop's own session bus, or none: never the bus of whoever runs the tests.
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    // Without these two gone, programs would adapt to the desktop the tests are run from, or try
    // to join its session manager.
    env.remove("XDG_CURRENT_DESKTOP");
    env.remove("SESSION_MANAGER");
    // Empty until startSessionBus() has read the address, so a program started before that gets no
    // bus.
    if (!m_busAddress.isEmpty())
        env.insert("DBUS_SESSION_BUS_ADDRESS", m_busAddress);
    if (m_xfce)
        env.insert("XDG_CURRENT_DESKTOP", "XFCE");
    return env;
}

bool VirtualDesktop::startServer(const QList<QRect>& monitors)
{
    // Grows to hold every monitor: one of 1920x1080 at (1280, 0) makes the screen 3200x1080. With
    // no monitors it stays 1280x800.
    QRect screen(0, 0, 1280, 800);
    for (const QRect& monitor : monitors)
        screen |= monitor;
    const QString size = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
    // A display number no other server holds.
    for (int number = 90 + static_cast<int>(QCoreApplication::applicationPid() % 50); number < 400; ++number) {
        // The search starts at a number taken from the process id, so test programs running side
        // by side seldom try the same one: process 1234 begins at 90 + 34 = 124. A lock or a
        // socket, even one left behind, rules a number out.
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))
            || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            continue;
        m_display = QStringLiteral(":%1").arg(number);
        m_server = std::make_unique<QProcess>();
        m_server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Without -noreset the server would reset whenever its last client leaves, which happens
        // between two short-lived helpers, and forget the monitors and the keymap.
        m_server->start("Xvfb", {m_display, "-screen", "0", size, "-nolisten", "tcp", "-noreset"});
        // A program that cannot be started at all will not start on another number either, so this
        // ends the search.
        if (!m_server->waitForStarted(5000)) {
            m_error = QStringLiteral("Xvfb did not start: ") + m_server->errorString();
            return false;
        }
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        // Another server can take the number between the check above and the start. Xvfb then
        // exits, which also ends this wait, and the loop goes on to the next number.
        if (waitFor([&] { return QFile::exists(socket) || m_server->state() == QProcess::NotRunning; }, 10000)
            && m_server->state() == QProcess::Running) {
            // The socket exists a moment before the server accepts clients.
            if (waitFor([&] { return run("xdpyinfo", {}, 3000).exitCode == 0; }, 10000))
                return true;
        }
        // Reached when the server exited or never accepted a client; it is cleared away before
        // m_server is replaced in the next round.
        m_server->kill();
        m_server->waitForFinished(1000);
    }
    m_error = QStringLiteral("no free display for Xvfb");
    return false;
}

bool VirtualDesktop::waitForWindowManager(const QString& name)
{
    const bool up = waitFor([&] {
        // The root property leads to a window that carries the manager's name. From "window id #
        // 0x400003" the part after "#" gives the id 0x400003; while the property is missing xprop
        // prints no "#", so the id is empty and the wait goes on. Checking the name as well tells
        // the expected manager from another one.
        const QByteArray check = run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, 2000).out;
        const QString id = QString::fromLatin1(check).section(u'#', 1).trimmed();
        return !id.isEmpty() && run("xprop", {"-id", id, "_NET_WM_NAME"}, 2000).out.contains(name.toUtf8());
    }, 15000);
    if (!up)
        m_error = name + QStringLiteral(" did not start");
    return up;
}

bool VirtualDesktop::startStockOpenbox()
{
    // Nothing of ours: a fresh home, so openbox reads the configuration it ships.
    if (!QFile::exists("/etc/xdg/openbox/rc.xml")) {
        m_error = QStringLiteral("openbox's stock configuration is missing");
        return false;
    }
    m_windowManager = start("openbox", {});
    return waitForWindowManager("Openbox");
}

bool VirtualDesktop::startSessionBus()
{
    m_bus = std::make_unique<QProcess>();
    m_bus->setProcessEnvironment(environment());
    // --nofork keeps the daemon a direct child, so the destructor can stop it, and
    // --print-address=1 writes the address to standard output, where it is read below.
    m_bus->start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
    // The wait gives QProcess the chance to take in the output, and canReadLine() covers a line
    // that had already arrived, for which no further data would come.
    if (!m_bus->waitForStarted(5000) || !waitFor([&] { return m_bus->waitForReadyRead(50) || m_bus->canReadLine(); }, 5000)) {
        m_error = QStringLiteral("dbus-daemon did not start");
        return false;
    }
    m_busAddress = QString::fromUtf8(m_bus->readLine()).trimmed();
    return true;
}

bool VirtualDesktop::startAccessibilityBus()
{
    m_accessibilityBus = start("/usr/libexec/at-spi-bus-launcher", {"--launch-immediately"});
    const QStringList bus = {"--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus"};
    // An answer to GetAddress needs the launcher to hold org.a11y.Bus on the session bus, so this
    // is repeated until it does.
    if (!waitFor([&] { return run("dbus-send", bus + QStringList{"org.a11y.Bus.GetAddress"}).exitCode == 0; }, 10000)) {
        m_error = QStringLiteral("the accessibility bus (at-spi-bus-launcher) did not come");
        return false;
    }
    // The outcome of this call is not looked at; the Get that follows decides whether the switch
    // took.
    run("dbus-send", bus + QStringList{"org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                                      "variant:boolean:true"});
    const Run enabled = run("dbus-send", bus + QStringList{"org.freedesktop.DBus.Properties.Get", "string:org.a11y.Status",
                                                           "string:IsEnabled"});
    if (!enabled.out.contains("boolean true")) {
        m_error = QStringLiteral("the accessibility bus did not switch on: ") + QString::fromUtf8(enabled.out + enabled.err);
        return false;
    }
    return true;
}

bool VirtualDesktop::startXfce()
{
    // Set first, so that the programs below see XDG_CURRENT_DESKTOP=XFCE. A bus already started
    // for accessibility is kept: a second one would take its place and cut off the programs on it.
    m_xfce = true;
    // 1. The session bus (settings, the panel and the tray speak over it).
    if (!m_bus && !startSessionBus())
        return false;
    // 2. The panel's default layout, as its first start offers it ("use default config").
    const QString channels = m_home.filePath("config/xfce4/xfconf/xfce-perchannel-xml");
    // A fresh home has no such folder and QFile::copy() makes none. The file must be in place
    // before xfce4-panel starts, or the panel finds no layout.
    QDir().mkpath(channels);
    if (!QFile::copy("/etc/xdg/xfce4/panel/default.xml", channels + "/xfce4-panel.xml")) {
        m_error = QStringLiteral("xfce4-panel's default configuration is missing");
        return false;
    }
    // 3. Window manager, settings daemon, panel, in the order a session starts them.
    m_windowManager = start("xfwm4", {});
    if (!waitForWindowManager("Xfwm4"))
        return false;
    m_settingsDaemon = start("xfsettingsd", {});
    m_panel = start("xfce4-panel", {});
    // 4. Read back: the settings daemon and the panel's status tray (the host of tray
    //    icons) are on the session bus.
    const auto onBus = [&](const char* name) {
        // NameHasOwner only asks about a name, so it does not itself cause the bus to start the
        // service, as a call to the name could.
        return waitFor([&] {
            return run("dbus-send", {"--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                     "org.freedesktop.DBus.NameHasOwner", QStringLiteral("string:") + name},
                       2000).out.contains("boolean true");
        }, 20000);
    };
    if (!onBus("org.xfce.SettingsDaemon")) {
        m_error = QStringLiteral("xfsettingsd did not start");
        return false;
    }
    // Tray icons look for their host under this name on Xfce too, despite the "kde" in it.
    if (!onBus("org.kde.StatusNotifierWatcher")) {
        m_error = QStringLiteral("xfce4-panel's status tray did not appear");
        return false;
    }
    return true;
}

bool VirtualDesktop::setMonitors(const QList<QRect>& monitors)
{
    QStringList expected;
    for (qsizetype i = 0; i < monitors.size(); ++i) {
        // The factor 254 / 960 is 25.4 mm per inch over 96 dots, kept in whole numbers and rounded
        // down: 1920x1080 at the origin is 508 mm by 285 mm, so "1920/508x1080/285+0+0".
        const QRect& m = monitors[i];
        // width/mm x height/mm + x + y, at about 96 dots per inch.
        const QString geometry = QStringLiteral("%1/%2x%3/%4+%5+%6")
                                     .arg(m.width()).arg(m.width() * 254 / 960).arg(m.height())
                                     .arg(m.height() * 254 / 960).arg(m.x()).arg(m.y());
        const QString name = QStringLiteral("monitor%1").arg(i + 1);
        // "none" ties the monitor to no output, so several can share the one virtual screen. The
        // result of the call is not looked at; the list read back below decides.
        run("xrandr", {"--setmonitor", name, geometry, "none"});
        expected.append(name + u' ' + geometry);
    }
    // Read back: every monitor listed with the geometry asked for.
    const QString listed = QString::fromUtf8(run("xrandr", {"--listmonitors"}).out);
    // The name is part of the searched text, so a right geometry under another monitor's name does
    // not pass.
    for (const QString& monitor : expected) {
        if (!listed.contains(monitor)) {
            m_error = QStringLiteral("the server does not list the monitor %1:\n%2").arg(monitor, listed);
            return false;
        }
    }
    return true;
}

bool VirtualDesktop::startWindowManager()
{
    const QString config = m_home.filePath("config/openbox-rc.xml");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(openboxConfig);
    file.close();
    m_windowManager = start("openbox", {"--config-file", config});
    // openbox announces itself on the root window once it manages the screen.
    const bool up = waitFor([&] {
        // Any window manager will do here, so the property being set is enough and no name is
        // compared, unlike in waitForWindowManager().
        return run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, 2000).out.contains("window id");
    }, 10000);
    if (!up)
        m_error = QStringLiteral("openbox did not start");
    return up;
}

bool VirtualDesktop::setKeyboardLayout(const QString& layout)
{
    // "us,ua" with the second group selected: the layout a Ukrainian user types in.
    const Run result = run("setxkbmap", {"-display", m_display, "-layout", layout, "-option", "grp:alt_shift_toggle"});
    if (result.exitCode != 0) {
        m_error = QStringLiteral("setxkbmap failed: ") + QString::fromUtf8(result.err);
        return false;
    }
    // setxkbmap says nothing when the server drops the map (a server that resets
    // once its last client leaves forgets it at once): read back what the V key types.
    QStringList expected;
    // One symbol for each group, in the order of the layouts: "us,ua" expects v, then Cyrillic_em.
    // Names other than "ua" are taken to have a Latin v on that key.
    for (const QString& name : layout.split(u','))
        expected.append(name == QStringLiteral("ua") ? QStringLiteral("Cyrillic_em") : QStringLiteral("v"));
    const QStringList loaded = groupsOfKeyV();
    if (loaded != expected) {
        m_error = QStringLiteral("the keymap read back is not %1: the V key types [%2], not [%3]")
                      .arg(layout, loaded.join(u','), expected.join(u','));
        return false;
    }
    return true;
}

QStringList VirtualDesktop::groupsOfKeyV() const
{
    // The server's own keymap as xkbcomp writes it out: the V key (<AB04>) and the
    // first symbol of each of its groups.
    const Run dump = run("xkbcomp", {"-xkb", m_display, "-"});
    const QString text = QString::fromUtf8(dump.out);
    const qsizetype start = text.indexOf(QStringLiteral("key <AB04>"));
    // No such key, or no output from xkbcomp, gives an empty list, which setKeyboardLayout() then
    // reports as a mismatch.
    if (start < 0)
        return {};
    // Cut at the first closing brace, so that the symbols of the keys after it are not counted.
    const QString key = text.mid(start, text.indexOf(u'}', start) - start);
    QStringList groups;
    // Takes the first symbol of a bracket that follows "=" or "{". In "symbols[Group1]= [ v, V ]"
    // that is v; "[Group1]" itself is passed over, since neither sign stands before it. The "{"
    // covers the short form "{ [ v, V ] }" of a key with one group.
    static const QRegularExpression group(QStringLiteral(R"((?:=|\{)\s*\[\s*(\w+))"));
    for (const QRegularExpressionMatch& match : group.globalMatch(key))
        groups.append(match.captured(1));
    return groups;
}

namespace {

// A short-lived connection to the desktop's server with XKB enabled.
struct XkbConnection {
    explicit XkbConnection(const QString& display)
    {
        // xcb_connect() returns an object even when it fails, and that too has to be released, so
        // the destructor disconnects in either case. `ok` stays false then, and callers check it
        // before they send anything.
        connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        if (xcb_connection_has_error(connection))
            return;
        // The server refuses other XKB requests from a client that has not first agreed on a
        // version, here 1.0.
        auto* reply = xcb_xkb_use_extension_reply(connection, xcb_xkb_use_extension(connection, 1, 0), nullptr);
        ok = reply && reply->supported;
        // Replies from xcb are allocated with malloc and belong to the caller; freeing null when
        // none came is harmless.
        std::free(reply);
    }
    ~XkbConnection() { xcb_disconnect(connection); }
    xcb_connection_t* connection = nullptr;
    bool ok = false;
};

}  // namespace

bool VirtualDesktop::selectGroupOn(const QString& display, int group)
{
    XkbConnection xkb(display);
    if (!xkb.ok)
        return false;
    // Locks the group and leaves modifiers and latches as they are. Groups count from 0, so with
    // "us,ua" group 1 is the Ukrainian one.
    xcb_void_cookie_t cookie = xcb_xkb_latch_lock_state_checked(xkb.connection, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 1,
                                                                static_cast<uint8_t>(group), 0, 0, 0);
    // Waits for the server's verdict, so the lock is in force or refused before groupOn() asks
    // over a connection of its own.
    xcb_generic_error_t* error = xcb_request_check(xkb.connection, cookie);
    std::free(error);
    return !error && groupOn(display) == group;
}

int VirtualDesktop::groupOn(const QString& display)
{
    XkbConnection xkb(display);
    if (!xkb.ok)
        return -1;
    auto* state = xcb_xkb_get_state_reply(xkb.connection, xcb_xkb_get_state(xkb.connection, XCB_XKB_ID_USE_CORE_KBD), nullptr);
    // The locked group, which lasts, not one latched or held for a moment; -1 means no answer and
    // cannot be mistaken for a group.
    const int group = state ? state->lockedGroup : -1;
    std::free(state);
    return group;
}

VirtualDesktop::Run VirtualDesktop::run(const QString& program, const QStringList& arguments, int timeoutMs) const
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(program, arguments);
    return finishServingEvents(process, timeoutMs);
}

std::unique_ptr<QProcess> VirtualDesktop::start(const QString& program, const QStringList& arguments) const
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    process->start(program, arguments);
    // The process is returned even when it did not start; the startup steps notice by waiting for
    // what it should provide.
    process->waitForStarted(5000);
    return process;
}

namespace {

class GuiTestEnvironment : public ::testing::Environment {
public:
    // Only stores its arguments. The desktop is made in SetUp(), so a program that merely installs
    // this starts no server.
    GuiTestEnvironment(int& argc, char** argv, VirtualDesktop::Options options)
        : m_argc(argc), m_argv(argv), m_options(std::move(options))
    {
    }

    void SetUp() override
    {
        m_desktop = std::make_unique<VirtualDesktop>(m_options);
        // A failure here returns before the application exists and `desktop` is set, and
        // googletest then runs none of the tests.
        ASSERT_TRUE(m_desktop->isRunning()) << qPrintable(m_desktop->error());
        // Has to precede the application, which connects to the display as it is constructed.
        m_desktop->enter();
        m_app = std::make_unique<QGuiApplication>(m_argc, m_argv);
        desktop = m_desktop.get();
    }

    void TearDown() override
    {
        // The application closes its connection while the server still runs; Qt ends the whole
        // process when the X server goes away under it.
        m_app.reset();
        desktop = nullptr;
        m_desktop.reset();
    }

    // Borrowed from m_desktop, and set only between a successful SetUp() and TearDown().
    static VirtualDesktop* desktop;

private:
    // A reference, because QGuiApplication needs argc and argv to stay valid for as long as it
    // lives.
    int& m_argc;
    char** m_argv;
    VirtualDesktop::Options m_options;
    std::unique_ptr<VirtualDesktop> m_desktop;
    std::unique_ptr<QGuiApplication> m_app;
};

VirtualDesktop* GuiTestEnvironment::desktop = nullptr;

}  // namespace

// Called before RUN_ALL_TESTS(), which runs SetUp() ahead of the first test. googletest owns the
// environment and deletes it; `argc` must outlive the run, while the options are copied.
void installGuiTestEnvironment(int& argc, char** argv, const VirtualDesktop::Options& options)
{
    ::testing::AddGlobalTestEnvironment(new GuiTestEnvironment(argc, argv, options));
}

VirtualDesktop& guiTestDesktop()
{
    // For use inside tests only: before SetUp() and after TearDown() the pointer is null.
    return *GuiTestEnvironment::desktop;
}
