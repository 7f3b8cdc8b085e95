/*
 * Brings up KWin as a chain that stops at the first failure: user folders, a runnable copy of
 * KWin, its version, the session bus, from major version 6 a sway to draw in, KWin, and last the
 * hands. environment() is built anew at each call and gains the version, bus address and display
 * as those steps set them, so the order decides what each program sees. Whether m_pictureHost is
 * set then picks the back end, the way pictures are taken and whether window geometry can be asked
 * for.
 */
#include "KdeDesktop.h"

#include "Screenshot.h"
#include "SwayDesktop.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <utility>

namespace {

// Both names match the "wayland-*" pattern startPictureHost searches by, so a name added here has
// to be excluded there too.
const QString display = QStringLiteral("wayland-lampstride");
const QString pictureHostDisplay = QStringLiteral("wayland-kde-host");

}  // namespace

KdeDesktop::KdeDesktop(const Options& options) : m_screenshotProgram(options.screenshotProgram)
{
    // Evaluation order matters: readVersion runs the copy made by copyKwin, and desktopMajor() is
    // 0 until readVersion has filled in the version, which would skip the sway. An early return
    // leaves isRunning() false.
    if (!prepareUser({QStringLiteral("config/sway")}) || !copyKwin()
        || !readVersion(home() + QStringLiteral("/kwin_wayland"), "LAMPSTRIDE_EXPECT_KWIN") || !startBus(QStringLiteral("bus"), m_sessionAddress, m_sessionBus) || (desktopMajor() >= 6 && !startPictureHost())
        || !startKwin(options))
        return;
    startHands(options.handsProgram);
}

KdeDesktop::~KdeDesktop()
{
    // Clients go before what they are connected to: hands before KWin, KWin before the sway it
    // draws in, the bus last.
    stopAll({&m_hands, &m_kwin, &m_pictureHost, &m_sessionBus});
}

QProcessEnvironment KdeDesktop::environment() const
{
    QProcessEnvironment env = PortalDesktop::environment();
    env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
    env.insert(QStringLiteral("KDE_FULL_SESSION"), QStringLiteral("true"));
    // Taken from the version KWin reported, so "kwin 5.27.5" gives 5. Before readVersion has run
    // it would be 0.
    env.insert(QStringLiteral("KDE_SESSION_VERSION"), QString::number(desktopMajor()));
    return env;
}

bool KdeDesktop::copyKwin()
{
    // Debian 12's kwin_wayland carries a file capability (cap_sys_resource) that this
    // kind of sandbox refuses to grant, so that it does not even start (not for
    // --version either); a plain copy of it runs.
    const QString kwin = home() + QStringLiteral("/kwin_wayland");
    // QFile::copy does not overwrite, so a copy left by an earlier run would make it fail.
    QFile::remove(kwin);
    // Read and execute for others let an account that does not own the copy run it.
    if (!QFile::copy(QStringLiteral("/usr/bin/kwin_wayland"), kwin)
        || !QFile::setPermissions(kwin, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther)) {
        fail(QStringLiteral("cannot copy kwin_wayland"));
        return false;
    }
    return true;
}

// Writes the layouts before KWin starts and reads them, then waits for two separate signs of life:
// the socket file and the name on the bus.
bool KdeDesktop::startKwin(const Options& options)
{
    // The user's keyboard layouts, as KDE's settings keep them.
    if (!writeAsUser(home() + QStringLiteral("/config/kxkbrc"),
                     QStringLiteral("[Layout]\nLayoutList=%1\nUse=true\n").arg(options.layouts).toUtf8())) {
        fail(QStringLiteral("cannot write kxkbrc"));
        return false;
    }
    const QString kwin = home() + QStringLiteral("/kwin_wayland");
    QProcessEnvironment env = environment();
    // Fake input and screenshots for the tests' harnesses, without KWin's questions.
    env.insert(QStringLiteral("KWIN_WAYLAND_NO_PERMISSION_CHECKS"), QStringLiteral("1"));
    env.insert(QStringLiteral("KWIN_SCREENSHOT_NO_PERMISSION_CHECKS"), QStringLiteral("1"));
    // What a test's KWin script prints reaches KWin's log.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("kwin_scripting.debug=true"));
    // An inherited display would point at some other compositor. The one KWin may draw in is named
    // on its command line instead.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const QString log = home() + QStringLiteral("/kwin.log");
    // With a picture host KWin is a client of the sway under its fixed name, without one it draws
    // to a virtual output. The size is 1280×800 either way, matching the sway output.
    const QStringList backEnd = m_pictureHost ? QStringList{"--wayland-display", pictureHostDisplay} : QStringList{"--virtual"};
    m_kwin = startWith(env, kwin, backEnd + QStringList{"--socket", display, "--width", "1280", "--height", "800", "--no-lockscreen"}, log);
    if (!waitUntil([&] { return QFile::exists(runtimeDir() + u'/' + display); }, 20000, 50)) {
        QFile output(log);
        output.open(QIODevice::ReadOnly);
        fail(QStringLiteral("kwin_wayland did not start: ") + QString::fromUtf8(output.readAll().right(1500)));
        return false;
    }
    // Has to come before the environment is shared: WAYLAND_DISPLAY is among the variables passed
    // to the bus, and a portal started on demand without it would not find KWin.
    setWaylandDisplay(display);
    shareEnvironmentWithBus({QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE_FULL_SESSION"),
                             QStringLiteral("KDE_SESSION_VERSION")});
    // The socket can exist before KWin has registered on the bus, and the scripting calls in
    // activeWindowGeometry need the bus name.
    const bool up = waitForBusName(QStringLiteral("org.kde.KWin"), 20000);
    if (!up)
        fail(QStringLiteral("KWin never came on the bus"));
    return up;
}

bool KdeDesktop::startPictureHost()
{
    // No bar, no borders: KWin's window is the whole 1280×800 output.
    const QString config = home() + QStringLiteral("/config/sway/config");
    writeAsUser(config, "output HEADLESS-1 resolution 1280x800\ndefault_border none\n"
                        "for_window [title=\".*\"] fullscreen enable\n");
    const QString log = home() + QStringLiteral("/sway-host.log");
    m_pictureHost = startWith(SwayDesktop::headless(environment()), QStringLiteral("sway"), {QStringLiteral("-c"), config}, log);
    // sway names its socket itself (wayland-1 …): the first one it makes is linked to a
    // fixed name for KWin to find.
    QString made;
    // Sockets are listed only under QDir::System. With "wayland-1" and "wayland-1.lock" in the
    // folder, the first is taken and the lock file passed over.
    waitUntil([&] {
        for (const QString& name : QDir(runtimeDir()).entryList({QStringLiteral("wayland-*")}, QDir::System))
            if (!name.endsWith(QLatin1String(".lock")) && name != pictureHostDisplay && name != display)
                made = name;
        return !made.isEmpty();
    }, 20000, 50);
    // The symbolic link gives both KWin and grim a name known beforehand. Linking fails if that
    // name is already there, which counts as a failed start.
    if (made.isEmpty() || !QFile::link(runtimeDir() + u'/' + made, runtimeDir() + u'/' + pictureHostDisplay)) {
        QFile output(log);
        output.open(QIODevice::ReadOnly);
        fail(QStringLiteral("the sway KWin is drawn in did not start: ") + QString::fromUtf8(output.readAll().right(1500)));
        return false;
    }
    return true;
}

// Loads a small script into KWin, runs it, and polls KWin's log for the line it prints, because
// the script has no direct way to return a value. Needs the log file and the scripting log rule
// set up in startKwin.
std::optional<QRect> KdeDesktop::activeWindowGeometry() const
{
    if (!m_pictureHost)
        return std::nullopt;
    // A fresh number for each call keeps an older answer in the same log from being taken for this
    // one. The space after the tag in the pattern keeps number 1 from matching number 12.
    static int asked = 0;
    const QString tag = QStringLiteral("lampstride-geometry-%1").arg(++asked);
    const QString script = home() + QStringLiteral("/geometry.js");
    writeAsUser(script, QStringLiteral("const w = workspace.activeWindow;\n"
                                       "print(\"%1 \" + (w ? [w.frameGeometry.x, w.frameGeometry.y, w.frameGeometry.width, "
                                       "w.frameGeometry.height].join(\" \") : \"none\"));\n")
                            .arg(tag)
                            .toUtf8());
    const QStringList kwin = {"call", "--session", "--dest", "org.kde.KWin", "--object-path"};
    const Run loaded = run(QStringLiteral("gdbus"), kwin + QStringList{"/Scripting", "--method", "org.kde.kwin.Scripting.loadScript", script, tag});
    // gdbus prints the reply as "(3,)", which gives "3" and so the object /Scripting/Script3. A
    // failed call prints nothing to standard output and ends here.
    const QString id = QRegularExpression(QStringLiteral("(\\d+)")).match(QString::fromUtf8(loaded.out)).captured(1);
    if (id.isEmpty())
        return std::nullopt;
    run(QStringLiteral("gdbus"), kwin + QStringList{"/Scripting/Script" + id, "--method", "org.kde.kwin.Script.run"});
    std::optional<QRect> found;
    // A line ending in "0 0 640 480" becomes QRect(0, 0, 640, 480). "none" does not fit the four
    // numbers, so without an active window this waits the whole 3 s and returns nothing.
    waitUntil([&] {
        QFile log(home() + QStringLiteral("/kwin.log"));
        log.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(log.readAll());
        const QRegularExpressionMatch line =
            QRegularExpression(tag + QStringLiteral(" (-?\\d+) (-?\\d+) (\\d+) (\\d+)")).match(text);
        if (line.hasMatch())
            found = QRect(line.captured(1).toInt(), line.captured(2).toInt(), line.captured(3).toInt(), line.captured(4).toInt());
        return found.has_value();
    }, 3000, 50);
    // Done whether or not an answer came, so that scripts do not pile up in KWin from call to
    // call.
    run(QStringLiteral("gdbus"), kwin + QStringList{"/Scripting", "--method", "org.kde.kwin.Scripting.unloadScript", tag});
    return found;
}

QImage KdeDesktop::screenshot() const
{
    const QString file = home() + QStringLiteral("/screen.png");
    // Without this, a screenshot program that fails would leave the previous picture to be loaded
    // as the new one. Now the result is a null image.
    QFile::remove(file);
    if (m_pictureHost) {
        // sway shows KWin's frames up to a second late: the picture counts once two in a
        // row agree (3 s at most).
        QProcessEnvironment env = environment();
        // environment() names KWin's own socket here, but grim has to ask the sway that shows
        // KWin's window.
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), pictureHostDisplay);
        return settledPicture([&] {
            QFile::remove(file);
            auto grim = startWith(env, QStringLiteral("grim"), {file});
            grim->waitForFinished(15000);
            return QImage(file);
        }, 3000, 150);
    } else {
        run(m_screenshotProgram, {file}, 15000);
    }
    return QImage(file);
}
