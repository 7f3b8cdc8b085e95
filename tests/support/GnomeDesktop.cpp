#include "GnomeDesktop.h"

#include "Screenshot.h"

#include <QElapsedTimer>
#include <QFile>

#include <linux/input-event-codes.h>

namespace {

const QString display = QStringLiteral("wayland-lampstride");

QString logTail(const QString& file)
{
    QFile log(file);
    log.open(QIODevice::ReadOnly);
    return QString::fromUtf8(log.readAll().right(1500));
}

}  // namespace

GnomeDesktop::GnomeDesktop(const Options& options)
{
    // Two buses: gnome-shell only needs a system bus to be there.
    if (!readVersion(QStringLiteral("gnome-shell"), "LAMPSTRIDE_EXPECT_GNOME_SHELL") || !prepareUser({})
        || !startBus(QStringLiteral("bus"), m_sessionAddress, m_sessionBus)
        || !startBus(QStringLiteral("sysbus"), m_systemAddress, m_systemBus))
        return;
    // About one start in ten, the headless gnome-shell 43 hangs for good in its first
    // seconds: its main loop reads a pipe from a child it forked, and the child is stuck
    // before it runs anything (seen with gdb and ps). Its clients then wait forever on
    // their first round trip, gsd-media-keys first of all. Such a shell is ended, with
    // its child, and started afresh.
    constexpr int shellStarts = 3;
    bool up = false;
    for (int attempt = 1; attempt <= shellStarts && !up; ++attempt) {
        up = startShell(options) && startMediaKeys();
        if (!up && attempt < shellStarts) {
            qInfo("gnome-shell start %d: %s — starting it afresh", attempt, qPrintable(error()));
            // The shell's children first (its stuck fork), then the shell and its client.
            run(QStringLiteral("pkill"), {"-KILL", "-P", QString::number(m_shell->processId())});
            for (std::unique_ptr<QProcess>* process : {&m_mediaKeys, &m_shell}) {
                if (*process) {
                    (*process)->kill();
                    (*process)->waitForFinished(5000);
                    process->reset();
                }
            }
            QFile::remove(runtimeDir() + u'/' + display);
            QFile::remove(runtimeDir() + u'/' + display + QStringLiteral(".lock"));
            fail(QString());
        }
    }
    if (!up || !startHands(options.handsProgram))
        return;
    // The shell opens on its overview; Escape leaves it for the desktop.
    if (!tap({KEY_ESC}))
        fail(QStringLiteral("the hands cannot type"));
}

GnomeDesktop::~GnomeDesktop()
{
    stopAll({&m_hands, &m_mediaKeys, &m_shell, &m_systemBus, &m_sessionBus});
}

QProcessEnvironment GnomeDesktop::environment() const
{
    QProcessEnvironment env = PortalDesktop::environment();
    env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    if (!m_systemAddress.isEmpty())
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_systemAddress);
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
        fail(QStringLiteral("gnome-shell did not start: ") + logTail(log));
        return false;
    }
    setWaylandDisplay(display);
    shareEnvironmentWithBus({QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS")});
    // Up when Mutter's remote-desktop interface is on the bus.
    const bool up = waitForBusName(QStringLiteral("org.gnome.Mutter.RemoteDesktop"), 20000);
    if (!up)
        fail(QStringLiteral("Mutter's remote desktop never came: ") + logTail(log));
    return up;
}

// GNOME's settings daemon for keys, which runs the user's custom shortcuts (every GNOME
// session has it): up when its interface is on the bus, within a second where the
// shell answers; how long it took is in the test's output.
bool GnomeDesktop::startMediaKeys()
{
    const QString name = QStringLiteral("org.gnome.SettingsDaemon.MediaKeys");
    const QString log = home() + QStringLiteral("/gsd-media-keys.log");
    QElapsedTimer clock;
    clock.start();
    m_mediaKeys = startWith(environment(), QStringLiteral("/usr/libexec/gsd-media-keys"), {}, log);
    // waitForFinished(0) reads the process's end without an event loop.
    const auto ended = [&] { return m_mediaKeys->state() == QProcess::NotRunning || m_mediaKeys->waitForFinished(0); };
    if (waitUntil([&] { return ended() || busHasName(name); }, 15000, 100) && busHasName(name)) {
        qInfo("gsd-media-keys on the bus after %lld ms", static_cast<long long>(clock.elapsed()));
        return true;
    }
    fail(QStringLiteral("gsd-media-keys %1 in %2 ms: ").arg(ended() ? "ended" : "never came on the bus").arg(clock.elapsed())
         + logTail(log));
    return false;
}

QImage GnomeDesktop::screenshot() const
{
    // The picture counts once two in a row agree: a window that has just lost the focus
    // to the panel is redrawn as inactive a moment after the panel has the keyboard, and
    // a picture taken in between showed it still active (and its whole frame as part of
    // the panel when compared with the next).
    const QString file = home() + QStringLiteral("/screen.png");
    return settledPicture([&] {
        QFile::remove(file);
        run(QStringLiteral("gnome-screenshot"), {QStringLiteral("-f"), file}, 15000);
        return QImage(file);
    }, 3000, 150);
}
