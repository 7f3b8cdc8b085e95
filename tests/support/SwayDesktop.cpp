#include "SwayDesktop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char testUser[] = "lampstride-test";

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    return waitUntil(condition, timeoutMs, 50);
}

// Every node of sway's tree, depth first.
void collectNodes(const QJsonObject& node, QList<QJsonObject>& into)
{
    into.append(node);
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue& child : node.value(QLatin1String(children)).toArray())
            collectNodes(child.toObject(), into);
}


// `command` as asUser() wrote it, with the environment put in after "env -i".
std::pair<QString, QStringList> withEnvironment(QStringList command, const QProcessEnvironment& env)
{
    const qsizetype at = command.indexOf(QStringLiteral("-i")) + 1;
    QStringList assignments;
    for (const QString& key : env.keys())
        assignments << key + u'=' + env.value(key);
    for (qsizetype i = 0; i < assignments.size(); ++i)
        command.insert(at + i, assignments[i]);
    const QString program = command.takeFirst();
    return {program, command};
}

}  // namespace

SwayDesktop::SwayDesktop(const Options& options) : m_keysProgram(options.keysProgram)
{
    if (!m_home.isValid() || !m_runtime.isValid()) {
        m_error = QStringLiteral("no temporary folders");
        return;
    }
    if (!prepareUser() || !startSway(options))
        return;
    // The user's keyboard, there all along as a physical one is.
    m_keyboard = start(m_keysProgram, {QStringLiteral("hold"), options.keyboardLayout});
    if (!m_keyboard->waitForReadyRead(5000) || !m_keyboard->readLine().startsWith("ready")) {
        m_error = QStringLiteral("the held keyboard did not start: ") + QString::fromUtf8(m_keyboard->readAllStandardError());
        return;
    }
    // Read back: sway has a keyboard of exactly that layout.
    const int groups = int(options.keyboardLayout.count(u',')) + 1;
    const QStringList expected = options.keyboardLayout == QLatin1String("ua") ? QStringList{"Ukrainian"}
        : groups == 2 && options.keyboardLayout.startsWith(QLatin1String("us")) ? QStringList{"English (US)", "Ukrainian"}
                                                                                : QStringList{"English (US)"};
    if (!waitFor([&] { return keyboardLayouts() == expected; }, 3000)) {
        m_error = QStringLiteral("sway's keyboard is %1, not %2").arg(keyboardLayouts().join(u','), expected.join(u','));
        return;
    }
    m_running = true;
}

SwayDesktop::~SwayDesktop()
{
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

bool SwayDesktop::prepareUser()
{
    // As root: the unprivileged user, made once; otherwise the user running the tests.
    if (geteuid() == 0) {
        if (!getpwnam(testUser)) {
            QProcess add;
            add.start(QStringLiteral("useradd"), {QStringLiteral("--system"), QStringLiteral("--no-create-home"),
                                                  QStringLiteral("--shell"), QStringLiteral("/usr/sbin/nologin"),
                                                  QString::fromLatin1(testUser)});
            add.waitForFinished(10000);
        }
        const passwd* entry = getpwnam(testUser);
        if (!entry) {
            m_error = QStringLiteral("cannot make the user %1").arg(QString::fromLatin1(testUser));
            return false;
        }
        m_user = QString::fromLatin1(testUser);
        m_uid = entry->pw_uid;
        m_gid = entry->pw_gid;
    } else {
        m_uid = getuid();
        m_gid = getgid();
    }
    // Its folders, its own and closed to others as XDG asks of the runtime one.
    for (const QString& folder : {m_home.path(), m_runtime.path()}) {
        if (chown(QFile::encodeName(folder).constData(), m_uid, m_gid) != 0
            || chmod(QFile::encodeName(folder).constData(), 0700) != 0) {
            m_error = QStringLiteral("cannot hand %1 to the test user").arg(folder);
            return false;
        }
    }
    for (const char* sub : {"config", "data", "cache", "config/sway"}) {
        QDir(m_home.path()).mkpath(QString::fromLatin1(sub));
        chown(QFile::encodeName(m_home.filePath(QString::fromLatin1(sub))).constData(), m_uid, m_gid);
    }
    return true;
}

bool SwayDesktop::startSway(const Options& options)
{
    // The stock configuration, and the binding a user adds for the program.
    QFile config(m_home.filePath(QStringLiteral("config/sway/config")));
    config.open(QIODevice::WriteOnly);
    config.write("include /etc/sway/config\noutput HEADLESS-1 resolution 1280x800\n");
    if (!options.toggleCommand.isEmpty())
        config.write(QStringLiteral("bindsym Mod1+space exec %1\n").arg(options.toggleCommand).toUtf8());
    config.close();
    chown(QFile::encodeName(config.fileName()).constData(), m_uid, m_gid);

    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    env.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    m_sway = std::make_unique<QProcess>();
    m_sway->setProcessChannelMode(QProcess::MergedChannels);
    m_sway->setStandardOutputFile(m_home.filePath(QStringLiteral("sway.log")));
    // setpriv runs sway itself (no process in between), so stopping it stops sway.
    const auto [program, arguments] = withEnvironment(asUser(QStringLiteral("sway"), {QStringLiteral("-c"), config.fileName()}), env);
    m_sway->start(program, arguments);
    // Its socket names the display.
    const bool up = waitFor([&] {
        for (const QString& name : QDir(m_runtime.path()).entryList({QStringLiteral("wayland-*")}, QDir::System))
            if (!name.endsWith(QLatin1String(".lock")))
                m_waylandDisplay = name;
        for (const QString& name : QDir(m_runtime.path()).entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System))
            m_swaySocket = m_runtime.filePath(name);
        return !m_waylandDisplay.isEmpty() && !m_swaySocket.isEmpty();
    }, 10000);
    if (!up) {
        QFile log(m_home.filePath(QStringLiteral("sway.log")));
        log.open(QIODevice::ReadOnly);
        m_error = QStringLiteral("sway did not start: ") + QString::fromUtf8(log.readAll().right(2000));
        return false;
    }
    return waitFor([&] { return run(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_outputs")}).exitCode == 0; }, 5000);
}

QProcessEnvironment SwayDesktop::environment() const
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), m_home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/local/bin:/usr/bin:/bin"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("GDK_BACKEND"), QStringLiteral("wayland"));
    if (!m_waylandDisplay.isEmpty())
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandDisplay);
    if (!m_swaySocket.isEmpty())
        env.insert(QStringLiteral("SWAYSOCK"), m_swaySocket);
    return env;
}

QStringList SwayDesktop::asUser(const QString& program, const QStringList& arguments) const
{
    // env -i: the session's environment only, whoever runs the tests.
    if (m_user.isEmpty())
        return QStringList{QStringLiteral("env"), QStringLiteral("-i")} + QStringList{program} + arguments;
    return QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(m_uid), QStringLiteral("--regid=%1").arg(m_gid),
                       QStringLiteral("--clear-groups"), QStringLiteral("env"), QStringLiteral("-i"), program}
        + arguments;
}


SwayDesktop::Run SwayDesktop::run(const QString& program, const QStringList& arguments, int timeoutMs) const
{
    const auto [command, args] = withEnvironment(asUser(program, arguments), environment());
    QProcess process;
    process.start(command, args);
    return finishServingEvents(process, timeoutMs);
}

std::unique_ptr<QProcess> SwayDesktop::start(const QString& program, const QStringList& arguments) const
{
    const auto [command, args] = withEnvironment(asUser(program, arguments), environment());
    auto process = std::make_unique<QProcess>();
    process->start(command, args);
    process->waitForStarted(5000);
    return process;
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
        if (found.isEmpty() || layouts.contains(QStringLiteral("Ukrainian")))
            found = layouts;
    }
    return found;
}

QList<QJsonObject> SwayDesktop::treeNodes() const
{
    const Run tree = run(QStringLiteral("swaymsg"), {QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_tree")});
    QList<QJsonObject> nodes;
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
    for (const QJsonObject& node : treeNodes())
        if (node.value(QStringLiteral("focused")).toBool())
            return node.value(QStringLiteral("app_id")).toString();
    return {};
}

QImage SwayDesktop::screenshot() const
{
    const QString file = m_home.filePath(QStringLiteral("screen.png"));
    QFile::remove(file);
    run(QStringLiteral("grim"), {file});
    return QImage(file);
}

bool SwayDesktop::press(const QStringList& keys) const
{
    return run(m_keysProgram, QStringList{QStringLiteral("press")} + keys).exitCode == 0;
}

bool SwayDesktop::type(const QString& text) const
{
    return run(QStringLiteral("wtype"), {QStringLiteral("--"), text}).exitCode == 0;
}
