#include "KdeDesktop.h"

#include <QFile>

namespace {

const QString display = QStringLiteral("wayland-lampstride");

}  // namespace

KdeDesktop::KdeDesktop(const Options& options) : m_screenshotProgram(options.screenshotProgram)
{
    if (!prepareUser({}) || !startBus(QStringLiteral("bus"), m_sessionAddress, m_sessionBus) || !startKwin(options))
        return;
    startHands(options.handsProgram);
}

KdeDesktop::~KdeDesktop()
{
    stopAll({&m_hands, &m_kwin, &m_sessionBus});
}

QProcessEnvironment KdeDesktop::environment() const
{
    QProcessEnvironment env = PortalDesktop::environment();
    env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
    env.insert(QStringLiteral("KDE_FULL_SESSION"), QStringLiteral("true"));
    env.insert(QStringLiteral("KDE_SESSION_VERSION"), QStringLiteral("5"));
    return env;
}

bool KdeDesktop::startKwin(const Options& options)
{
    // The user's keyboard layouts, as KDE's settings keep them.
    if (!writeAsUser(home() + QStringLiteral("/config/kxkbrc"),
                     QStringLiteral("[Layout]\nLayoutList=%1\nUse=true\n").arg(options.layouts).toUtf8())) {
        fail(QStringLiteral("cannot write kxkbrc"));
        return false;
    }
    // Debian's kwin_wayland carries a file capability (cap_sys_resource) that this kind
    // of sandbox refuses to grant; a plain copy of it runs.
    const QString kwin = home() + QStringLiteral("/kwin_wayland");
    QFile::remove(kwin);
    if (!QFile::copy(QStringLiteral("/usr/bin/kwin_wayland"), kwin)
        || !QFile::setPermissions(kwin, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther)) {
        fail(QStringLiteral("cannot copy kwin_wayland"));
        return false;
    }
    QProcessEnvironment env = environment();
    // Fake input and screenshots for the tests' harnesses, without KWin's questions.
    env.insert(QStringLiteral("KWIN_WAYLAND_NO_PERMISSION_CHECKS"), QStringLiteral("1"));
    env.insert(QStringLiteral("KWIN_SCREENSHOT_NO_PERMISSION_CHECKS"), QStringLiteral("1"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const QString log = home() + QStringLiteral("/kwin.log");
    m_kwin = startWith(env, kwin, {"--virtual", "--socket", display, "--width", "1280", "--height", "800", "--no-lockscreen"}, log);
    if (!waitUntil([&] { return QFile::exists(runtimeDir() + u'/' + display); }, 20000, 50)) {
        QFile output(log);
        output.open(QIODevice::ReadOnly);
        fail(QStringLiteral("kwin_wayland did not start: ") + QString::fromUtf8(output.readAll().right(1500)));
        return false;
    }
    setWaylandDisplay(display);
    shareEnvironmentWithBus({QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE_FULL_SESSION"),
                             QStringLiteral("KDE_SESSION_VERSION")});
    const bool up = waitForBusName(QStringLiteral("org.kde.KWin"), 20000);
    if (!up)
        fail(QStringLiteral("KWin never came on the bus"));
    return up;
}

QImage KdeDesktop::screenshot() const
{
    const QString file = home() + QStringLiteral("/screen.png");
    QFile::remove(file);
    run(m_screenshotProgram, {file}, 15000);
    return QImage(file);
}
