#include "KdeGlobalAccel.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>

namespace {

const QString service = QStringLiteral("org.kde.kglobalaccel");
const QString objectPath = QStringLiteral("/kglobalaccel");
const QString interface = QStringLiteral("org.kde.KGlobalAccel");

// The service's flags for setShortcut.
constexpr uint setPresent = 2;     // the action is there to fire now
constexpr uint noAutoloading = 4;  // these keys, not ones remembered from before

// The service answers at once; a service that hangs must not hold the start.
constexpr int callTimeoutMs = 2000;

QDBusMessage call(const QDBusConnection& bus, const QString& method, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, objectPath, interface, method);
    message.setArguments(arguments);
    return bus.call(message, QDBus::Block, callTimeoutMs);
}

}  // namespace

KdeGlobalAccel::KdeGlobalAccel(QDBusConnection bus, QObject* parent)
    : KeyGrabber(parent),
      m_bus(std::move(bus)),
      // Component, action, and the names System Settings shows for them.
      m_actionId{component, action, QStringLiteral("Lampstride"), tr("Відкрити або сховати пошук віршів")}
{
    qDBusRegisterMetaType<QList<int>>();
}

bool KdeGlobalAccel::isOffered(const QDBusConnection& bus)
{
    QDBusConnectionInterface* names = bus.interface();
    if (!names)
        return false;
    if (names->isServiceRegistered(service))
        return true;
    const QDBusReply<QStringList> activatable = names->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(service);
}

QList<int> KdeGlobalAccel::setKeys(const QList<int>& keys)
{
    const QDBusMessage reply =
        call(m_bus, QStringLiteral("setShortcut"),
             {m_actionId, QVariant::fromValue(keys), QVariant::fromValue(setPresent | noAutoloading)});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return qdbus_cast<QList<int>>(reply.arguments().constFirst());
}

KeyGrabber::Result KdeGlobalAccel::grab(QKeyCombination combination)
{
    const int key = keyCodeOf(combination);
    // 1. Refused, not stolen, where another program holds it.
    if (isTakenElsewhere(combination))
        return Result::Taken;
    // 2. The action registered and given the keys; the service answers with the keys
    //    it really keeps (none when it refused them).
    const QDBusMessage registered = call(m_bus, QStringLiteral("doRegister"), {m_actionId});
    if (registered.type() != QDBusMessage::ReplyMessage)
        return Result::Unsupported;
    if (!setKeys({key}).contains(key))
        return Result::Taken;
    // 3. Its presses.
    m_bound = combination;
    listenForPresses();
    return Result::Grabbed;
}

void KdeGlobalAccel::ungrab(QKeyCombination combination)
{
    if (m_bound != combination)
        return;
    m_bound.reset();
    setKeys({});
}

bool KdeGlobalAccel::isTakenElsewhere(QKeyCombination combination)
{
    // Free, or the program's own.
    const QDBusMessage reply =
        call(m_bus, QStringLiteral("isGlobalShortcutAvailable"), {keyCodeOf(combination), component});
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        && !reply.arguments().constFirst().toBool();
}

std::optional<QString> KdeGlobalAccel::holderOf(QKeyCombination combination)
{
    // The action a key is bound to: its component's and its own id, then their names
    // (Plasma 5.27 and 6 both answer this, by Qt's key code).
    const QDBusMessage reply = call(m_bus, QStringLiteral("action"), {keyCodeOf(combination)});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    const QStringList actionId = reply.arguments().constFirst().toStringList();
    if (actionId.size() < 3 || actionId[0] == component || actionId[2].trimmed().isEmpty())
        return std::nullopt;
    return actionId[2].trimmed();
}

void KdeGlobalAccel::listenForPresses()
{
    if (m_listening)
        return;
    // The component's object exists once it has an action.
    const QDBusReply<QDBusObjectPath> object = m_bus.call(
        QDBusMessage::createMethodCall(service, objectPath, interface, QStringLiteral("getComponent")) << component,
        QDBus::Block, callTimeoutMs);
    if (!object.isValid())
        return;
    m_listening = m_bus.connect(service, object.value().path(), QStringLiteral("org.kde.kglobalaccel.Component"),
                                QStringLiteral("globalShortcutPressed"), this,
                                SLOT(pressed(QString, QString, qlonglong)));
}

void KdeGlobalAccel::pressed(const QString& componentUnique, const QString& actionUnique, qlonglong)
{
    if (componentUnique != component || actionUnique != action || !m_bound)
        return;
    emit released(*m_bound);
}
