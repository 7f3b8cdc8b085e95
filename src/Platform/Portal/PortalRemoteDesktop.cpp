#include "PortalRemoteDesktop.h"

#include "LogSink.h"
#include "PortalRequest.h"
#include "SettingsStore.h"

#include <QDBusMessage>
#include <QDBusObjectPath>

#include <linux/input-event-codes.h>

const QString PortalRemoteDesktop::interface = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
const QString PortalRemoteDesktop::restoreTokenKey = QStringLiteral("portal/remoteDesktopRestoreToken");

namespace {

constexpr uint keyboardDevice = 1;
constexpr uint persistUntilRevoked = 2;

QString codeMeaning(uint response)
{
    return response == 1 ? QStringLiteral("користувач відмовив") : QStringLiteral("портал не зміг почати сеанс");
}

}  // namespace

PortalRemoteDesktop::PortalRemoteDesktop(QDBusConnection bus, SettingsStore& settings, LogSink& log, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_settings(settings), m_log(log)
{
}

bool PortalRemoteDesktop::isOffered(const QDBusConnection& bus)
{
    QDBusMessage get = QDBusMessage::createMethodCall(PortalRequest::service, PortalRequest::path,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setArguments({interface, QStringLiteral("version")});
    return bus.call(get, QDBus::Block, 500).type() == QDBusMessage::ReplyMessage;
}

void PortalRemoteDesktop::setState(State state, const QString& problem)
{
    m_state = state;
    m_problem = problem;
    if (!problem.isEmpty())
        m_log.log(QStringLiteral("insertion"), LogSink::Level::Error, QStringLiteral("Портал RemoteDesktop: ") + problem);
    emit stateChanged();
}

void PortalRemoteDesktop::start()
{
    if (m_state == State::Starting || m_state == State::Started)
        return;
    setState(State::Starting);
    // 1. A session.
    PortalRequest::call(m_bus, interface, QStringLiteral("CreateSession"), {},
                        {{QStringLiteral("session_handle_token"), PortalRequest::newToken()}},
                        [this](uint response, const QVariantMap& results) {
        if (response != 0) {
            setState(response == 1 ? State::Refused : State::Failed, codeMeaning(response));
            return;
        }
        m_session = results.value(QStringLiteral("session_handle")).toString();
        // 2. A keyboard, kept until the user revokes it; the stored token stands for an
        //    earlier yes.
        QVariantMap options{{QStringLiteral("types"), QVariant::fromValue(keyboardDevice)},
                            {QStringLiteral("persist_mode"), QVariant::fromValue(persistUntilRevoked)}};
        if (const std::optional<QString> token = m_settings.stringValue(restoreTokenKey); token && !token->isEmpty())
            options.insert(QStringLiteral("restore_token"), *token);
        PortalRequest::call(m_bus, interface, QStringLiteral("SelectDevices"), {QVariant::fromValue(QDBusObjectPath(m_session))},
                            options, [this](uint response, const QVariantMap&) {
            if (response != 0) {
                setState(response == 1 ? State::Refused : State::Failed, codeMeaning(response));
                return;
            }
            // 3. Start: the desktop's dialog, unless the token was accepted.
            PortalRequest::call(m_bus, interface, QStringLiteral("Start"),
                                {QVariant::fromValue(QDBusObjectPath(m_session)), QString()}, {},
                                [this](uint response, const QVariantMap& results) {
                if (response != 0) {
                    setState(response == 1 ? State::Refused : State::Failed, codeMeaning(response));
                    return;
                }
                if (!(results.value(QStringLiteral("devices")).toUInt() & keyboardDevice)) {
                    setState(State::Refused, QStringLiteral("клавіатуру не дозволено"));
                    return;
                }
                // The token is good for one use: the new one stands for the next start.
                const QString token = results.value(QStringLiteral("restore_token")).toString();
                if (!token.isEmpty())
                    m_settings.setString(restoreTokenKey, token);
                m_log.log(QStringLiteral("insertion"), LogSink::Level::Default,
                          QStringLiteral("Портал RemoteDesktop: введення дозволено"));
                setState(State::Started);
            });
        });
    });
}

void PortalRemoteDesktop::requestPermission()
{
    if (m_state == State::Idle || m_state == State::Refused || m_state == State::Failed)
        start();
}

QString PortalRemoteDesktop::unavailableReason() const
{
    if (m_state == State::Starting)
        return QStringLiteral("робочий стіл ще не відповів на запит дозволу вводити текст (портал RemoteDesktop)");
    return QStringLiteral("робочий стіл не дозволив вводити текст (портал RemoteDesktop: %1); дозвіл можна дати на "
                          "сторінці «Дозвіл» у вступі")
        .arg(m_problem.isEmpty() ? QStringLiteral("запиту ще не було") : m_problem);
}

void PortalRemoteDesktop::key(int evdevCode, bool pressed)
{
    QDBusMessage message = QDBusMessage::createMethodCall(PortalRequest::service, PortalRequest::path, interface,
                                                          QStringLiteral("NotifyKeyboardKeycode"));
    message.setArguments({QVariant::fromValue(QDBusObjectPath(m_session)), QVariantMap(), evdevCode, uint(pressed ? 1 : 0)});
    m_bus.send(message);
}

std::optional<QString> PortalRemoteDesktop::postPaste()
{
    if (m_state != State::Started)
        return unavailableReason();
    // Key codes, not key symbols: Ctrl with the V key is the paste shortcut whatever the
    // layout makes the key type.
    key(KEY_LEFTCTRL, true);
    key(KEY_V, true);
    key(KEY_V, false);
    key(KEY_LEFTCTRL, false);
    return std::nullopt;
}
