/*
 * Starts a headless sway as the session's user, then drives and questions it through command line
 * programs. The constructor prepares the folders, starts sway, waits for its two sockets, and only
 * then starts the held keyboard, which needs a display to join. Once the socket names are stored,
 * environment() adds them, so later calls of run() and start() reach this sway. Window and
 * keyboard state is asked of swaymsg anew each time and read from its JSON. A step that fails ends
 * the constructor with isRunning() still false, so callers check that first.
 */
#include "SwayDesktop.h"

#include "Screenshot.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

namespace {

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    return waitUntil(condition, timeoutMs, 50);
}

// Every node of sway's tree, depth first.
void collectNodes(const QJsonObject& node, QList<QJsonObject>& into)
{
    // A parent goes in before its children, and tiled children before floating ones, so a caller
    // that stops at its first match gets the earliest node in that order.
    into.append(node);
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue& child : node.value(QLatin1String(children)).toArray())
            collectNodes(child.toObject(), into);
}

}  // namespace

SwayDesktop::SwayDesktop(const Options& options) : m_keysProgram(options.keysProgram)
{
    // The folder has to exist before startSway() writes the configuration into it, and
    // prepareUser() also settles the ids that every program here runs under.
    if (!prepareUser({QStringLiteral("config/sway")}) || !startSway(options))
        return;
    // The user's keyboard, there all along as a physical one is.
    m_keyboard = start(m_keysProgram, {QStringLiteral("hold"), options.keyboardLayout});
    if (!m_keyboard->waitForReadyRead(5000) || !m_keyboard->readLine().startsWith("ready")) {
        fail(QStringLiteral("the held keyboard did not start: ") + QString::fromUtf8(m_keyboard->readAllStandardError()));
        return;
    }
    // Read back: sway has a keyboard of exactly that layout.
    const int groups = int(options.keyboardLayout.count(u',')) + 1;
    // Sway reports layouts by name, not by code: "us,ua" has one comma, so two groups, and expects
    // both names; "ua" expects Ukrainian alone; "us" expects English (US).
    const QStringList expected = options.keyboardLayout == QLatin1String("ua") ? QStringList{"Ukrainian"}
        : groups == 2 && options.keyboardLayout.startsWith(QLatin1String("us")) ? QStringList{"English (US)", "Ukrainian"}
                                                                                : QStringList{"English (US)"};
    if (!waitFor([&] { return keyboardLayouts() == expected; }, 3000)) {
        fail(QStringLiteral("sway's keyboard is %1, not %2").arg(keyboardLayouts().join(u','), expected.join(u',')));
        return;
    }
    m_running = true;
}

SwayDesktop::~SwayDesktop()
{
    // The keyboard goes first, while the compositor it is connected to still runs. Either pointer
    // is null when the constructor stopped early.
    for (std::unique_ptr<QProcess>* process : {&m_keyboard, &m_sway}) {
        if (*process) {
            (*process)->terminate();
            if (!(*process)->waitForFinished(3000)) {
                (*process)->kill();
                (*process)->waitForFinished(1000);
            }
        }
    }
}

QProcessEnvironment SwayDesktop::headless(QProcessEnvironment session)
{
    session.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    session.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    session.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    session.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return session;
}

bool SwayDesktop::startSway(const Options& options)
{
    // The stock configuration, and the binding a user adds for the program.
    QByteArray config = "include /etc/sway/config\noutput HEADLESS-1 resolution 1280x800\n";
    if (!options.toggleCommand.isEmpty())
        config += QStringLiteral("bindsym Mod1+space exec %1\n").arg(options.toggleCommand).toUtf8();
    const QString configFile = home() + QStringLiteral("/config/sway/config");
    writeAsUser(configFile, config);

    const QString log = home() + QStringLiteral("/sway.log");
    m_sway = startWith(headless(environment()), QStringLiteral("sway"), {QStringLiteral("-c"), configFile}, log);
    // Its socket names the display.
    const bool up = waitFor([&] {
        // The runtime folder belongs to this session alone, so a socket found here is this sway's.
        // Qt lists sockets only with QDir::System.
        for (const QString& name : QDir(runtimeDir()).entryList({QStringLiteral("wayland-*")}, QDir::System))
            if (!name.endsWith(QLatin1String(".lock")))
                m_waylandDisplay = name;
        // SWAYSOCK takes a full path, while WAYLAND_DISPLAY is a bare name looked up in
        // XDG_RUNTIME_DIR; only this one gets the folder in front.
        for (const QString& name : QDir(runtimeDir()).entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System))
            m_swaySocket = runtimeDir() + u'/' + name;
        return !m_waylandDisplay.isEmpty() && !m_swaySocket.isEmpty();
    }, 10000);
    if (!up) {
        QFile output(log);
        output.open(QIODevice::ReadOnly);
        fail(QStringLiteral("sway did not start: ") + QString::fromUtf8(output.readAll().right(2000)));
        return false;
    }
    // A socket file can exist before sway answers on it, so a harmless question is repeated until
    // it succeeds.
    return waitFor([&] { return run(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_outputs")}).exitCode == 0; }, 5000);
}

QProcessEnvironment SwayDesktop::environment() const
{
    // run() and start() call this virtual method each time, so sway itself is started without
    // either name and the programs after it get both.
    QProcessEnvironment env = UserSession::environment();
    if (!m_waylandDisplay.isEmpty())
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandDisplay);
    if (!m_swaySocket.isEmpty())
        env.insert(QStringLiteral("SWAYSOCK"), m_swaySocket);
    return env;
}

QStringList SwayDesktop::keyboardLayouts() const
{
    const Run inputs = run(QStringLiteral("swaymsg"), {QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_inputs")});
    // The held keyboard is the first keyboard with more than the program's own "us" or with "ua".
    QStringList found;
    for (const QJsonValue& input : QJsonDocument::fromJson(inputs.out).array()) {
        const QJsonObject device = input.toObject();
        if (device.value(QStringLiteral("type")).toString() != QLatin1String("keyboard"))
            continue;
        QStringList layouts;
        for (const QJsonValue& name : device.value(QStringLiteral("xkb_layout_names")).toArray())
            layouts.append(name.toString());
        // The first keyboard fills the answer and one with Ukrainian replaces it: after ["English
        // (US)"], a device with ["English (US)", "Ukrainian"] wins, and in the opposite order it
        // stays.
        if (found.isEmpty() || layouts.contains(QStringLiteral("Ukrainian")))
            found = layouts;
    }
    return found;
}

QList<QJsonObject> SwayDesktop::treeNodes() const
{
    const Run tree = run(QStringLiteral("swaymsg"), {QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_tree")});
    QList<QJsonObject> nodes;
    // Output that does not parse leaves one empty node, which has no app id, title or focus.
    collectNodes(QJsonDocument::fromJson(tree.out).object(), nodes);
    return nodes;
}

bool SwayDesktop::isShown(const QString& appId) const
{
    for (const QJsonObject& node : treeNodes())
        if (node.value(QStringLiteral("app_id")).toString() == appId && node.value(QStringLiteral("visible")).toBool())
            return true;
    return false;
}

QString SwayDesktop::windowTitle(const QString& appId) const
{
    for (const QJsonObject& node : treeNodes())
        if (node.value(QStringLiteral("app_id")).toString() == appId)
            return node.value(QStringLiteral("name")).toString();
    return {};
}

QString SwayDesktop::focusedAppId() const
{
    // The focus can also rest on a workspace with no window; that node has no app_id, so the
    // answer is empty then too.
    for (const QJsonObject& node : treeNodes())
        if (node.value(QStringLiteral("focused")).toBool())
            return node.value(QStringLiteral("app_id")).toString();
    return {};
}

QImage SwayDesktop::screenshot() const
{
    // Once the last frame is drawn and any animation has ended.
    const QString file = home() + QStringLiteral("/screen.png");
    return settledPicture([&] {
        // Without this, a grim that fails would leave the previous picture in place, and
        // settledPicture() would take it for a second one that agrees.
        QFile::remove(file);
        run(QStringLiteral("grim"), {file});
        return QImage(file);
    });
}

bool SwayDesktop::press(const QStringList& keys) const
{
    return run(m_keysProgram, QStringList{QStringLiteral("press")} + keys).exitCode == 0;
}

bool SwayDesktop::type(const QString& text) const
{
    // The "--" ends wtype's options, so a text such as "-5" is typed and not read as an option.
    return run(QStringLiteral("wtype"), {QStringLiteral("--"), text}).exitCode == 0;
}
