// A stand-in for xdg-desktop-portal on a private session bus: the RemoteDesktop and
// GlobalShortcuts interfaces as their documentation describes them (requests answered
// through Request objects, sessions, restore tokens), with the user's answers scripted.
//
//   fake_portal [--refuse] [--without-global-shortcuts] [--version N]
//               [--fail-key CODE:STATE] [--close-after-key CODE:STATE] [--bound-as-error]
//
// --bound-as-error answers a binding as GNOME 48's portal does: response 2 (an error),
// though its results hold the bound shortcut, which then fires.
// --version 1 is xdg-desktop-portal 1.16's RemoteDesktop: no restore tokens, the
// persist mode ignored. --fail-key answers that key event with an error;
// --close-after-key closes the session once that key event was answered.
//
// Says on standard output what it was asked ("ready" first); "activate ID" on standard
// input presses the bound shortcut ID.

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

// Acts as the portal's side of the bus: main registers one FakePortal at the desktop path, and
// calls to that path arrive in handleMessage. Property reads and key events are answered directly;
// the other methods get a Request path at once and a Response signal on it 20 ms later. The
// session path, the offered and issued tokens and the closed flag persist between calls, so
// CreateSession has to come before anything that signals on the session, and SelectDevices before
// the Start that judges its token. Standard input takes a separate route, through activate.
struct Shortcut {
    QString id;
    QVariantMap properties;
};

}  // namespace

// Has to stand at global scope, hence the break in the anonymous namespace; QVariant::fromValue
// and the D-Bus registration in main depend on it.
Q_DECLARE_METATYPE(Shortcut)

QDBusArgument& operator<<(QDBusArgument& argument, const Shortcut& shortcut)
{
    // The begin and end calls make the two fields one D-Bus structure, (sa{sv}). The reading
    // operator has to take them in the same order.
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Shortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

namespace {

const QString desktopPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString remoteDesktop = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
const QString globalShortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    // Standard output into a pipe is buffered in blocks, so without the flush a waiting test would
    // not see the line.
    std::fflush(stdout);
}

// A virtual object gets raw messages instead of having them matched to slots, so one handler can
// serve several interfaces and choose at run time which of them exist.
class FakePortal : public QDBusVirtualObject {
public:
    bool refuse = false;
    bool offersGlobalShortcuts = true;
    bool boundAsError = false;
    uint version = 2;
    // Compared as text with "CODE:STATE", such as "29:1". Left empty it matches no key, because
    // the built text always holds a colon.
    QString failKey;
    QString closeAfterKey;

    QString introspect(const QString&) const override { return {}; }

    // Returning true means a reply was sent here; returning false makes Qt answer the caller with
    // a D-Bus error.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override
    {
        const QString interface = message.interface();
        const QString member = message.member();
        const QVariantList args = message.arguments();
        // The property's name is not looked at: whichever is asked for, the interface's version
        // comes back. With GlobalShortcuts switched off its query gets an error, which is how a
        // client can tell it is absent.
        if (interface == QLatin1String("org.freedesktop.DBus.Properties") && member == QLatin1String("Get")) {
            const QString asked = args.value(0).toString();
            if (asked == remoteDesktop || (asked == globalShortcuts && offersGlobalShortcuts))
                bus.send(message.createReply(QVariant::fromValue(QDBusVariant(asked == remoteDesktop ? version : uint(1)))));
            else
                bus.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"), asked));
            return true;
        }
        if (interface == remoteDesktop && member == QLatin1String("NotifyKeyboardKeycode")) {
            const QString key = QStringLiteral("%1:%2").arg(args.value(2).toInt()).arg(args.value(3).toUInt());
            // Tested before the scripted failure, so after a close even the failing key is
            // answered with "session closed".
            if (m_closed) {
                say(QStringLiteral("key %1 %2 after close").arg(args.value(2).toInt()).arg(args.value(3).toUInt()));
                bus.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"), "session closed"));
                return true;
            }
            if (key == failKey) {
                say(QStringLiteral("key %1 %2 failed").arg(args.value(2).toInt()).arg(args.value(3).toUInt()));
                bus.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"), "scripted failure"));
                return true;
            }
            say(QStringLiteral("key %1 %2").arg(args.value(2).toInt()).arg(args.value(3).toUInt()));
            bus.send(message.createReply());
            // The reply has already gone out, so the key that triggers the close still succeeds;
            // only later ones are refused.
            if (key == closeAfterKey) {
                m_closed = true;
                QDBusConnection(bus).send(QDBusMessage::createSignal(m_session, QStringLiteral("org.freedesktop.portal.Session"),
                                                                     QStringLiteral("Closed")));
                say(QStringLiteral("closed"));
            }
            return true;
        }
        if (interface == QLatin1String("org.lampstride.FakePortal")) {
            return false;
        }
        // A GlobalShortcuts that is switched off ends here like an interface that never existed.
        if (interface != remoteDesktop && !(interface == globalShortcuts && offersGlobalShortcuts))
            return false;

        // Every other method answers through a Request at the handle token's path.
        QVariantMap options = args.isEmpty() ? QVariantMap() : qdbus_cast<QVariantMap>(args.last());
        // The caller's unique name becomes a path element: ":1.42" turns into "1_42". The client
        // can thus work out the request path itself and subscribe before it calls.
        const QString sender = message.service().mid(1).replace(u'.', u'_');
        const QString request = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                    .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        bus.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));

        // 0 is success, 1 the user's refusal, 2 any other ending.
        uint response = 0;
        QVariantMap results;
        const QString name = interface.section(u'.', -1) + u'.' + member;
        if (member == QLatin1String("CreateSession")) {
            // Both interfaces share this one path; a further CreateSession replaces it, and later
            // signals then carry the new one.
            m_session = QStringLiteral("/org/freedesktop/portal/desktop/session/%1/%2")
                            .arg(sender, options.value(QStringLiteral("session_handle_token")).toString());
            results.insert(QStringLiteral("session_handle"), m_session);
            say(name);
        } else if (member == QLatin1String("SelectDevices")) {
            // Version 1 knows neither the persist mode nor restore tokens.
            if (version < 2) {
                // Removed before they are read below, so a version 1 run logs "persist=0 token=-"
                // whatever the client sent.
                options.remove(QStringLiteral("persist_mode"));
                options.remove(QStringLiteral("restore_token"));
            }
            // Overwritten even when no token came, so a token from an earlier SelectDevices cannot
            // restore a later Start.
            m_offeredToken = options.value(QStringLiteral("restore_token")).toString();
            say(QStringLiteral("%1 types=%2 persist=%3 token=%4")
                    .arg(name)
                    .arg(options.value(QStringLiteral("types")).toUInt())
                    .arg(options.value(QStringLiteral("persist_mode")).toUInt())
                    .arg(m_offeredToken.isEmpty() ? QStringLiteral("-") : m_offeredToken));
        } else if (member == QLatin1String("Start")) {
            // A token this portal issued stands for the user's yes; otherwise the dialog.
            const bool restored = !m_offeredToken.isEmpty() && m_offeredToken == m_issuedToken;
            say(name + (restored ? QStringLiteral(" restored") : QStringLiteral(" dialog")));
            if (refuse && !restored) {
                response = 1;
            } else {
                results.insert(QStringLiteral("devices"), uint(1));
                if (version >= 2) {
                    // Each successful Start replaces the token. After token-1 is offered and
                    // restored, token-2 is issued, and offering token-1 again brings the dialog.
                    m_issuedToken = QStringLiteral("token-%1").arg(++m_tokens);
                    results.insert(QStringLiteral("restore_token"), m_issuedToken);
                }
            }
        } else if (member == QLatin1String("BindShortcuts")) {
            QList<Shortcut> shortcuts;
            // The array arrives still marshalled, so it is unpacked here through the Shortcut
            // operator above.
            args.value(1).value<QDBusArgument>() >> shortcuts;
            QList<Shortcut> bound;
            for (const Shortcut& s : shortcuts) {
                // Logged before the refusal is considered, so a test sees what was requested
                // either way.
                say(QStringLiteral("%1 %2 preferred=%3").arg(name, s.id, s.properties.value(QStringLiteral("preferred_trigger")).toString()));
                if (!refuse)
                    bound.append({s.id, {{QStringLiteral("description"), s.properties.value(QStringLiteral("description"))},
                                         {QStringLiteral("trigger_description"), QStringLiteral("Alt+Space")}}});
            }
            if (refuse) {
                response = 1;
            } else {
                results.insert(QStringLiteral("shortcuts"), QVariant::fromValue(bound));
                // The results are filled in both cases; only the code differs.
                response = boundAsError ? 2 : 0;
            }
        } else {
            say(QStringLiteral("unknown ") + name);
            response = 2;
        }
        // The answer comes a moment later, as the real portal's does.
        QTimer::singleShot(20, [bus, request, response, results] {
            // Runs after handleMessage has returned, which is why the lambda holds copies and not
            // references.
            QDBusMessage signal = QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"),
                                                             QStringLiteral("Response"));
            signal << response << results;
            QDBusConnection(bus).send(signal);
        });
        return true;
    }

    // The ID is not compared with the bound shortcuts, so a test can also fire one that was never
    // bound.
    void activate(const QDBusConnection& bus, const QString& id)
    {
        QDBusMessage signal = QDBusMessage::createSignal(desktopPath, globalShortcuts, QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(m_session)) << id << qulonglong(1) << QVariantMap();
        QDBusConnection(bus).send(signal);
        say(QStringLiteral("activated ") + id);
    }

private:
    QString m_session;
    QString m_offeredToken;
    QString m_issuedToken;
    int m_tokens = 0;
    // Nothing clears this, so a new session in the same process does not make keys work again.
    bool m_closed = false;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The structure and its list each need registering before a message carries them, or Qt cannot
    // marshal the BindShortcuts results.
    qDBusRegisterMetaType<Shortcut>();
    qDBusRegisterMetaType<QList<Shortcut>>();
    FakePortal portal;
    portal.refuse = app.arguments().contains(QStringLiteral("--refuse"));
    portal.offersGlobalShortcuts = !app.arguments().contains(QStringLiteral("--without-global-shortcuts"));
    portal.boundAsError = app.arguments().contains(QStringLiteral("--bound-as-error"));
    const QStringList arguments = app.arguments();
    const auto valueOf = [&](const char* option) {
        const qsizetype at = arguments.indexOf(QLatin1String(option));
        // A missing option, or one with nothing after it, gives an empty string, which leaves the
        // default version and no scripted key.
        return at >= 0 ? arguments.value(at + 1) : QString();
    };
    if (const QString version = valueOf("--version"); !version.isEmpty())
        portal.version = version.toUInt();
    portal.failKey = valueOf("--fail-key");
    portal.closeAfterKey = valueOf("--close-after-key");
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object is registered before the name, so a client that sees the service appear finds it
    // answering. The options are already set by then.
    if (!bus.registerVirtualObject(desktopPath, &portal) || !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "fake_portal: cannot register on the session bus\n");
        return 1;
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[256] = {};
        if (!std::fgets(line, sizeof line, stdin)) {
            // End of input stops the program, so a test ends it by closing the pipe.
            app.quit();
            return;
        }
        const QString command = QString::fromUtf8(line).trimmed();
        // "activate " is 9 characters long, so "activate show" passes on "show". Other lines are
        // ignored.
        if (command.startsWith(QLatin1String("activate ")))
            portal.activate(bus, command.mid(9));
    });
    // Printed only once both registrations have succeeded, so a test may start its client on
    // reading it.
    say(QStringLiteral("ready"));
    return app.exec();
}
