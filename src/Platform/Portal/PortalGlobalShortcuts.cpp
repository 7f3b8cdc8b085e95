/*
 * Binds a shortcut through the desktop portal over D-Bus and turns its activations into the
 * pressed signal. The work is asynchronous: bind creates a session, keeps its handle in m_session,
 * and only from that reply asks for the shortcut itself. The same handle later decides which
 * activations belong to this object. The stream operators carry the shortcut list both ways, in
 * the request and in the answer.
 */
#include "PortalGlobalShortcuts.h"

#include "LogSink.h"
#include "PortalRequest.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QKeySequence>

const QString PortalGlobalShortcuts::interface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// D-Bus structures carry no field names, so the order written here, id then properties, must stay
// the same as in the reading operator below.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

PortalGlobalShortcuts::PortalGlobalShortcuts(QDBusConnection bus, LogSink& log, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_log(log)
{
    // QtDBus can marshal a custom type only once it is registered. The list needs its own
    // registration because BindShortcuts takes an array of shortcuts.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
}

bool PortalGlobalShortcuts::isOffered(const QDBusConnection& bus)
{
    // Only the arrival of a reply counts; the version number in it is not read. The call blocks
    // the caller for up to 500 ms, and an error or a timeout counts as not offered.
    QDBusMessage get = QDBusMessage::createMethodCall(PortalRequest::service, PortalRequest::path,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setArguments({interface, QStringLiteral("version")});
    return bus.call(get, QDBus::Block, 500).type() == QDBusMessage::ReplyMessage;
}

QString PortalGlobalShortcuts::triggerOf(QKeyCombination combination)
{
    QStringList parts;
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (modifiers & Qt::ControlModifier)
        parts << QStringLiteral("CTRL");
    if (modifiers & Qt::AltModifier)
        parts << QStringLiteral("ALT");
    if (modifiers & Qt::ShiftModifier)
        parts << QStringLiteral("SHIFT");
    if (modifiers & Qt::MetaModifier)
        parts << QStringLiteral("LOGO");
    // PortableText keeps the key's name independent of the user's language. A one-character name
    // is lowered and "Space" becomes "space", while a longer one such as "F5" stays as Qt writes
    // it: Ctrl+Alt+B gives "CTRL+ALT+b".
    const QString key = QKeySequence(combination.key()).toString(QKeySequence::PortableText);
    parts << (key.size() == 1 ? key.toLower() : key.toLower() == QLatin1String("space") ? QStringLiteral("space") : key);
    return parts.join(u'+');
}

void PortalGlobalShortcuts::bind(const QString& id, const QString& description, const QString& preferredTrigger,
                                 std::function<void(bool, const QString&)> done)
{
    // 1. A session.
    PortalRequest::call(m_bus, interface, QStringLiteral("CreateSession"), {},
                        {{QStringLiteral("session_handle_token"), PortalRequest::newToken()}},
                        [this, id, description, preferredTrigger, done](uint response, const QVariantMap& results) {
        // Any non-zero code ends the chain here, before a handle is stored or a shortcut
        // requested; 1 is told apart as the user's own refusal.
        if (response != 0) {
            done(false, response == 1 ? tr("користувач відмовив") : tr("портал не створив сеанс"));
            return;
        }
        m_session = results.value(QStringLiteral("session_handle")).toString();
        // Connected before BindShortcuts is sent, so a press that comes right after the binding is
        // not missed. The signal is emitted on the portal's common object path, not on the
        // session's, hence the session check in activated.
        m_bus.connect(PortalRequest::service, PortalRequest::path, interface, QStringLiteral("Activated"), this,
                      SLOT(activated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
        // 2. The shortcut, with the trigger the user chose in Settings as the preferred one.
        const QList<PortalShortcut> shortcuts{{id, {{QStringLiteral("description"), description},
                                                    {QStringLiteral("preferred_trigger"), preferredTrigger}}}};
        PortalRequest::call(m_bus, interface, QStringLiteral("BindShortcuts"),
                            {QVariant::fromValue(QDBusObjectPath(m_session)), QVariant::fromValue(shortcuts), QString()}, {},
                            [this, id, done](uint bindResponse, const QVariantMap& bindResults) {
            // 3. The results say what was bound, whatever the code: GNOME 48's portal
            //    answers 2 (an error) for a binding that worked and fires. Only the
            //    user's cancel (1) is a no whatever the results hold.
            if (bindResponse == 1) {
                done(false, tr("користувач не прив’язав комбінацію"));
                return;
            }
            QList<PortalShortcut> bound;
            // The nested array arrives as a QDBusArgument still to be unpacked, which the reading
            // operator does. Without the entry the list stays empty and the loop below finds
            // nothing.
            if (bindResults.contains(QStringLiteral("shortcuts")))
                bindResults.value(QStringLiteral("shortcuts")).value<QDBusArgument>() >> bound;
            for (const PortalShortcut& shortcut : bound) {
                // Success means that the requested id is in the answer: code 2 with the id listed
                // reports true, code 0 with an empty list reports false. A missing
                // trigger_description gives an empty string, still with true.
                if (shortcut.id == id) {
                    done(true, shortcut.properties.value(QStringLiteral("trigger_description")).toString());
                    return;
                }
            }
            done(false, bindResponse != 0 ? tr("портал не прив’язав комбінацію")
                                          : tr("робочий стіл не прив’язав комбінацію"));
        });
    });
}

void PortalGlobalShortcuts::activated(const QDBusObjectPath& session, const QString& id, qulonglong, const QVariantMap&)
{
    // Activations that carry another session's handle are dropped, even if their shortcut id is
    // the same.
    if (session.path() == m_session)
        emit pressed(id);
}
