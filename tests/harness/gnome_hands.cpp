// The test's hands on a headless GNOME: one session of Mutter's own remote-desktop
// interface (org.gnome.Mutter.RemoteDesktop), held for the whole run — a session per
// command loses its first key, and the seat has no keyboard at all until one exists.
//
// Reads commands from standard input, one a line, and answers each with "ok" (or
// "error …"); "ready" first:
//   key CODE 1|0        an evdev key pressed or released
//   tap CODE [CODE…]    each key pressed and released, in turn
//   chord CODE… KEY     the first codes held while the last is tapped (ctrl+s: 29 31)
//   move DX DY          the pointer moved by so much
//   click               the left button pressed and released

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QSocketNotifier>
#include <QThread>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int buttonLeft = 0x110;  // BTN_LEFT
constexpr int pauseMs = 15;

void say(const QByteArray& line)
{
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString service = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
    QDBusInterface remote(service, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"), service, bus);
    const QDBusReply<QDBusObjectPath> created = remote.call(QStringLiteral("CreateSession"));
    if (!created.isValid()) {
        say("error CreateSession: " + created.error().message().toUtf8());
        return 1;
    }
    QDBusInterface session(service, created.value().path(), QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session"), bus);
    if (const QDBusMessage started = session.call(QStringLiteral("Start")); started.type() == QDBusMessage::ErrorMessage) {
        say("error Start: " + started.errorMessage().toUtf8());
        return 1;
    }
    const auto key = [&](uint code, bool pressed) {
        const QDBusMessage reply = session.call(QStringLiteral("NotifyKeyboardKeycode"), code, pressed);
        QThread::msleep(pauseMs);
        return reply.type() != QDBusMessage::ErrorMessage;
    };
    say("ready");

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[512] = {};
        if (!std::fgets(line, sizeof line, stdin)) {
            app.quit();
            return;
        }
        const QStringList words = QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts);
        const QString verb = words.value(0).trimmed();
        QList<uint> numbers;
        for (const QString& word : words.mid(1))
            numbers.append(word.trimmed().toUInt());
        bool ok = true;
        if (verb == QLatin1String("key") && numbers.size() == 2) {
            ok = key(numbers[0], numbers[1] != 0);
        } else if (verb == QLatin1String("tap")) {
            for (uint code : numbers)
                ok = key(code, true) && key(code, false) && ok;
        } else if (verb == QLatin1String("chord") && numbers.size() >= 2) {
            for (qsizetype i = 0; i < numbers.size() - 1; ++i)
                ok = key(numbers[i], true) && ok;
            ok = key(numbers.last(), true) && key(numbers.last(), false) && ok;
            for (qsizetype i = numbers.size() - 2; i >= 0; --i)
                ok = key(numbers[i], false) && ok;
        } else if (verb == QLatin1String("move") && words.size() == 3) {
            ok = session.call(QStringLiteral("NotifyPointerMotionRelative"), words[1].trimmed().toDouble(),
                              words[2].trimmed().toDouble()).type() != QDBusMessage::ErrorMessage;
            QThread::msleep(pauseMs);
        } else if (verb == QLatin1String("click")) {
            for (bool pressed : {true, false}) {
                ok = session.call(QStringLiteral("NotifyPointerButton"), buttonLeft, pressed).type()
                        != QDBusMessage::ErrorMessage && ok;
                QThread::msleep(50);
            }
        } else {
            say("error unknown command: " + QByteArray(line).trimmed());
            return;
        }
        say(ok ? "ok" : "error the session refused it");
    });
    return app.exec();
}
