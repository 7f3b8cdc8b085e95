/*
 * The steps a desktop is assembled from, and the line protocol that drives its input. A derived
 * class reads the version, starts the bus, starts its compositor, names the display and shares it
 * with the bus, then calls startHands, which alone marks the desktop as running. After that, tap,
 * chord and typeUkrainian all turn into text commands that go through hands() one at a time, each
 * waiting for its answer. The bus address and display name stored on the way reach every later
 * program through environment().
 */
#include "PortalDesktop.h"

#include <QHash>
#include <QRegularExpression>

#include <linux/input-event-codes.h>

PortalDesktop::~PortalDesktop() = default;

// The daemon prints its address once it is listening, so waiting for that line also means that
// clients can connect when this returns true.
bool PortalDesktop::startBus(const QString& name, QString& address, std::unique_ptr<QProcess>& process)
{
    const QString path = runtimeDir() + u'/' + name;
    process = start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                    QStringLiteral("--print-address"), QStringLiteral("--address=unix:path=") + path});
    if (!process->waitForReadyRead(5000)) {
        fail(QStringLiteral("no D-Bus daemon for ") + name);
        return false;
    }
    address = QString::fromUtf8(process->readLine()).trimmed();
    return !address.isEmpty();
}

QProcessEnvironment PortalDesktop::environment() const
{
    // Each variable is added only once its value is known, so programs started early keep what the
    // user session gives them.
    QProcessEnvironment env = UserSession::environment();
    if (!m_sessionAddress.isEmpty())
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_sessionAddress);
    if (!m_waylandDisplay.isEmpty())
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandDisplay);
    return env;
}

bool PortalDesktop::readVersion(const QString& program, const char* expected)
{
    QProcess version;
    version.start(program, {QStringLiteral("--version")});
    // A program that cannot start or prints nothing leaves the version empty, which is refused
    // below whatever the variable says.
    version.waitForFinished(20000);
    m_desktopVersion = QString::fromUtf8(version.readAllStandardOutput()).trimmed();
    const QByteArray wanted = qgetenv(expected);
    // With the variable set to 6, "kwin 6.3.6" passes and "kwin 5.27.5" is refused. Unset or
    // empty, it accepts any version.
    if (m_desktopVersion.isEmpty() || (!wanted.isEmpty() && desktopMajor() != wanted.toInt())) {
        fail(QStringLiteral("the desktop is \"%1\", not the version %2 asked for").arg(m_desktopVersion, QString::fromUtf8(wanted)));
        return false;
    }
    return true;
}

int PortalDesktop::desktopMajor() const
{
    // Takes the first digits followed by a dot: "GNOME Shell 48.7" gives 48. No match gives an
    // empty capture and so 0.
    return QRegularExpression(QStringLiteral("(\\d+)\\.")).match(m_desktopVersion).captured(1).toInt();
}

void PortalDesktop::shareEnvironmentWithBus(const QStringList& names)
{
    // The tool is given names only and reads the values from its own environment, so
    // setWaylandDisplay has to be called first. Services already running are not changed.
    run(QStringLiteral("dbus-update-activation-environment"),
        QStringList{"WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                    "XDG_RUNTIME_DIR"} + names);
}

bool PortalDesktop::busHasName(const QString& name) const
{
    // gdbus prints "(true,)" or "(false,)". A failed call has neither in its output and counts as
    // absent.
    return run(QStringLiteral("gdbus"), {"call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
                                         "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.NameHasOwner", name})
        .out.contains("true");
}

bool PortalDesktop::waitForBusName(const QString& name, int timeoutMs) const
{
    return waitUntil([&] { return busHasName(name); }, timeoutMs, 100);
}

bool PortalDesktop::startHands(const QString& program)
{
    m_hands = start(program, {});
    // The harness says "ready" on its first line once it can take commands. Any other first line,
    // or 10 s of silence, is a failed start.
    if (!m_hands->waitForReadyRead(10000) || !m_hands->readLine().startsWith("ready")) {
        fail(QStringLiteral("the hands did not start: ") + QString::fromUtf8(m_hands->readAll()));
        return false;
    }
    // Read back: the real portal offers RemoteDesktop, and which version.
    const Run version = run(QStringLiteral("gdbus"),
                            {"call", "--session", "--dest", "org.freedesktop.portal.Desktop", "--object-path",
                             "/org/freedesktop/portal/desktop", "--method", "org.freedesktop.DBus.Properties.Get",
                             "org.freedesktop.portal.RemoteDesktop", "version"}, 20000);
    // The property comes back as "(<uint32 2>,)", from which 2 is kept. Asking for it also makes
    // the bus start the portal if it is not up yet.
    const QRegularExpressionMatch found = QRegularExpression(QStringLiteral("uint32 (\\d+)")).match(QString::fromUtf8(version.out));
    if (!found.hasMatch()) {
        fail(QStringLiteral("the portal offers no RemoteDesktop: ") + QString::fromUtf8(version.out + version.err));
        return false;
    }
    m_remoteDesktopVersion = found.captured(1).toUInt();
    // Set nowhere else, so isRunning() means that the hands and the portal have both answered.
    m_running = true;
    return true;
}

void PortalDesktop::stopAll(std::initializer_list<std::unique_ptr<QProcess>*> processes)
{
    // Stopped in the order given, each with 3 s to end by itself before it is killed. Null entries
    // are steps a failed start never reached.
    for (std::unique_ptr<QProcess>* process : processes) {
        if (*process) {
            (*process)->terminate();
            if (!(*process)->waitForFinished(3000)) {
                (*process)->kill();
                (*process)->waitForFinished(1000);
            }
        }
    }
    // Services the bus started for the session (the portals, dconf) go too.
    endUserProcesses();
}

bool PortalDesktop::hands(const QString& command) const
{
    if (!m_hands || m_hands->state() != QProcess::Running)
        return false;
    m_hands->write(command.toUtf8() + '\n');
    // write() only fills a buffer, and this pushes the command out to the harness.
    m_hands->waitForBytesWritten(1000);
    QByteArray answer;
    waitUntil([&] {
        // Serves as the pause between tries and also takes in the harness's output. canReadLine
        // then holds back half an answer until its line end arrives.
        m_hands->waitForReadyRead(20);
        if (m_hands->canReadLine())
            answer = m_hands->readLine().trimmed();
        return !answer.isEmpty();
    }, 5000);
    // No answer within 5 s leaves this empty, which is a failure like any answer other than "ok".
    return answer == "ok";
}

bool PortalDesktop::tap(const QList<uint>& codes) const
{
    QStringList words{QStringLiteral("tap")};
    for (uint code : codes)
        words << QString::number(code);
    return hands(words.join(u' '));
}

// For ':' the codes are left shift and 6, sent as "chord 42 7".
bool PortalDesktop::chord(const QList<uint>& codes) const
{
    QStringList words{QStringLiteral("chord")};
    for (uint code : codes)
        words << QString::number(code);
    return hands(words.join(u' '));
}

bool PortalDesktop::typeUkrainian(const QString& text) const
{
    // The keys of the Ukrainian (ua) layout for what the tests type.
    static const QHash<QChar, QList<uint>> keys = {
        {u'і', {KEY_S}}, {u'в', {KEY_D}}, {u'к', {KEY_R}}, {u'о', {KEY_J}}, {u'р', {KEY_H}}, {u'п', {KEY_G}},
        {u'с', {KEY_C}}, {u'л', {KEY_K}}, {u'ю', {KEY_DOT}}, {u'б', {KEY_COMMA}}, {u' ', {KEY_SPACE}},
        {u'0', {KEY_0}}, {u'1', {KEY_1}}, {u'2', {KEY_2}}, {u'3', {KEY_3}}, {u'4', {KEY_4}}, {u'5', {KEY_5}},
        {u'6', {KEY_6}}, {u'7', {KEY_7}}, {u'8', {KEY_8}}, {u'9', {KEY_9}}, {u'-', {KEY_MINUS}},
        {u':', {KEY_LEFTSHIFT, KEY_6}},
    };
    for (const QChar c : text) {
        const QList<uint> codes = keys.value(c);
        // A character outside the table, such as a capital letter, stops the typing with what came
        // before it already entered. A single code is tapped, and several are a chord, so
        // modifiers come first in the table.
        if (codes.isEmpty() || !(codes.size() == 1 ? tap(codes) : chord(codes)))
            return false;
    }
    return true;
}
