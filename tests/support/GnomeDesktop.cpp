#include "GnomeDesktop.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <linux/input-event-codes.h>

namespace {

const QString display = QStringLiteral("wayland-lampstride");

QString shellLogTail(const QString& file)
{
    QFile log(file);
    log.open(QIODevice::ReadOnly);
    return QString::fromUtf8(log.readAll().right(1500));
}

}  // namespace

GnomeDesktop::GnomeDesktop(const Options& options)
{
    if (!prepareUser({}) || !startBus(QStringLiteral("bus"), m_sessionAddress, m_sessionBus)
        || !startBus(QStringLiteral("sysbus"), m_systemAddress, m_systemBus) || !startShell(options))
        return;
    // The hands: one remote-desktop session for the whole run (it also gives the seat
    // its keyboard, without which nothing can copy or paste).
    m_hands = start(options.handsProgram, {});
    if (!m_hands->waitForReadyRead(10000) || !m_hands->readLine().startsWith("ready")) {
        fail(QStringLiteral("the hands did not start: ") + QString::fromUtf8(m_hands->readAll()));
        return;
    }
    // Read back: the real portal offers RemoteDesktop, and which version.
    const Run version = run(QStringLiteral("gdbus"),
                            {"call", "--session", "--dest", "org.freedesktop.portal.Desktop", "--object-path",
                             "/org/freedesktop/portal/desktop", "--method", "org.freedesktop.DBus.Properties.Get",
                             "org.freedesktop.portal.RemoteDesktop", "version"}, 20000);
    const QRegularExpressionMatch found = QRegularExpression(QStringLiteral("uint32 (\\d+)")).match(QString::fromUtf8(version.out));
    if (!found.hasMatch()) {
        fail(QStringLiteral("the portal offers no RemoteDesktop: ") + QString::fromUtf8(version.out + version.err));
        return;
    }
    m_remoteDesktopVersion = found.captured(1).toUInt();
    // The shell opens on its overview; Escape leaves it for the desktop.
    if (!tap({KEY_ESC})) {
        fail(QStringLiteral("the hands cannot type"));
        return;
    }
    m_running = true;
}

GnomeDesktop::~GnomeDesktop()
{
    for (std::unique_ptr<QProcess>* process : {&m_hands, &m_shell, &m_systemBus, &m_sessionBus}) {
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

bool GnomeDesktop::startBus(const QString& name, QString& address, std::unique_ptr<QProcess>& process)
{
    // Both as session buses: gnome-shell only needs a system bus to be there.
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

QProcessEnvironment GnomeDesktop::environment() const
{
    QProcessEnvironment env = UserSession::environment();
    env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    if (!m_sessionAddress.isEmpty())
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_sessionAddress);
    if (!m_systemAddress.isEmpty())
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_systemAddress);
    if (!m_waylandDisplay.isEmpty())
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandDisplay);
    return env;
}

bool GnomeDesktop::startShell(const Options& options)
{
    // GNOME's settings before the shell reads them: no hot corner to trip over, and
    // the user's layout as the one input source — read back.
    const QString sources = QStringLiteral("[('xkb', '%1')]").arg(options.layout);
    run(QStringLiteral("gsettings"), {"set", "org.gnome.desktop.interface", "enable-hot-corners", "false"});
    run(QStringLiteral("gsettings"), {"set", "org.gnome.desktop.input-sources", "sources", sources});
    const QString readBack = QString::fromUtf8(run(QStringLiteral("gsettings"), {"get", "org.gnome.desktop.input-sources", "sources"}).out).trimmed();
    if (readBack != sources) {
        fail(QStringLiteral("GNOME's input sources are %1, not %2").arg(readBack, sources));
        return false;
    }
    const QString log = home() + QStringLiteral("/gnome-shell.log");
    m_shell = startWith(environment(), QStringLiteral("gnome-shell"),
                        {"--headless", "--wayland", "--no-x11", "--wayland-display", display, "--virtual-monitor", "1280x800"}, log);
    if (!waitUntil([&] { return QFile::exists(runtimeDir() + u'/' + display); }, 20000, 50)) {
        fail(QStringLiteral("gnome-shell did not start: ") + shellLogTail(log));
        return false;
    }
    m_waylandDisplay = display;
    // The portals started on demand see the session's display and folders.
    run(QStringLiteral("dbus-update-activation-environment"),
        {"WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
         "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "DBUS_SYSTEM_BUS_ADDRESS"});
    // Up when Mutter's remote-desktop interface is on the bus.
    const bool up = waitUntil([&] {
        return run(QStringLiteral("gdbus"), {"call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
                                             "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.NameHasOwner",
                                             "org.gnome.Mutter.RemoteDesktop"}).out.contains("true");
    }, 20000, 100);
    if (!up)
        fail(QStringLiteral("Mutter's remote desktop never came: ") + shellLogTail(log));
    return up;
}

bool GnomeDesktop::hands(const QString& command) const
{
    if (!m_hands || m_hands->state() != QProcess::Running)
        return false;
    m_hands->write(command.toUtf8() + '\n');
    m_hands->waitForBytesWritten(1000);
    QByteArray answer;
    waitUntil([&] {
        m_hands->waitForReadyRead(20);
        if (m_hands->canReadLine())
            answer = m_hands->readLine().trimmed();
        return !answer.isEmpty();
    }, 5000);
    return answer == "ok";
}

bool GnomeDesktop::tap(const QList<uint>& codes) const
{
    QStringList words{QStringLiteral("tap")};
    for (uint code : codes)
        words << QString::number(code);
    return hands(words.join(u' '));
}

bool GnomeDesktop::chord(const QList<uint>& codes) const
{
    QStringList words{QStringLiteral("chord")};
    for (uint code : codes)
        words << QString::number(code);
    return hands(words.join(u' '));
}

bool GnomeDesktop::typeUkrainian(const QString& text) const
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
        if (codes.isEmpty() || !(codes.size() == 1 ? tap(codes) : chord(codes)))
            return false;
    }
    return true;
}

QImage GnomeDesktop::screenshot() const
{
    const QString file = home() + QStringLiteral("/screen.png");
    QFile::remove(file);
    run(QStringLiteral("gnome-screenshot"), {QStringLiteral("-f"), file}, 15000);
    return QImage(file);
}
