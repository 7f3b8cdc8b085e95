#include "PortalRemoteDesktop.h"

#include "LogSink.h"
#include "PortalRequest.h"
#include "SettingsStore.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QPointer>
#include <QTimer>

#include <linux/input-event-codes.h>

#include <utility>

const QString PortalRemoteDesktop::interface = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
const QString PortalRemoteDesktop::restoreTokenKey = QStringLiteral("portal/remoteDesktopRestoreToken");

namespace {

constexpr uint keyboardDevice = 1;
constexpr uint persistUntilRevoked = 2;
constexpr int keyAnswerTimeoutMs = 1000;

QString codeMeaning(uint response)
{
    return response == 1 ? QCoreApplication::translate("PortalRemoteDesktop", "користувач відмовив")
                         : QCoreApplication::translate("PortalRemoteDesktop", "портал не зміг почати сеанс");
}

}  // namespace

PortalRemoteDesktop::PortalRemoteDesktop(QDBusConnection bus, uint version, SettingsStore& settings, LogSink& log,
                                         QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_version(version), m_settings(settings), m_log(log)
{
}

std::optional<uint> PortalRemoteDesktop::offeredVersion(const QDBusConnection& bus)
{
    QDBusMessage get = QDBusMessage::createMethodCall(PortalRequest::service, PortalRequest::path,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setArguments({interface, QStringLiteral("version")});
    const QDBusMessage reply = bus.call(get, QDBus::Block, 500);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return reply.arguments().first().value<QDBusVariant>().variant().toUInt();
}

void PortalRemoteDesktop::setState(State state, const QString& problem)
{
    m_state = state;
    m_problem = problem;
    if (!problem.isEmpty())
        m_log.log(QStringLiteral("insertion"), LogSink::Level::Error, tr("Портал RemoteDesktop: %1").arg(problem));
    emit stateChanged();
}

void PortalRemoteDesktop::start()
{
    // The desktop's dialog at most once a run: a user who said no is not asked again at
    // every insertion, and a session the desktop closed is not reopened behind their back.
    if (m_asked)
        return;
    m_asked = true;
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
        m_bus.connect(PortalRequest::service, m_session, QStringLiteral("org.freedesktop.portal.Session"),
                      QStringLiteral("Closed"), this, SLOT(onSessionClosed()));
        // 2. A keyboard. From version 2: kept until the user revokes it, the stored
        //    token standing for an earlier yes. Version 1 knows neither.
        QVariantMap options{{QStringLiteral("types"), QVariant::fromValue(keyboardDevice)}};
        if (remembersPermission()) {
            options.insert(QStringLiteral("persist_mode"), QVariant::fromValue(persistUntilRevoked));
            if (const std::optional<QString> token = m_settings.stringValue(restoreTokenKey); token && !token->isEmpty())
                options.insert(QStringLiteral("restore_token"), *token);
        }
        PortalRequest::call(m_bus, interface, QStringLiteral("SelectDevices"), {QVariant::fromValue(QDBusObjectPath(m_session))},
                            options, [this](uint selectResponse, const QVariantMap&) {
            if (selectResponse != 0) {
                setState(selectResponse == 1 ? State::Refused : State::Failed, codeMeaning(selectResponse));
                return;
            }
            // 3. Start: the desktop's dialog, unless the token was accepted.
            PortalRequest::call(m_bus, interface, QStringLiteral("Start"),
                                {QVariant::fromValue(QDBusObjectPath(m_session)), QString()}, {},
                                [this](uint startResponse, const QVariantMap& started) {
                if (startResponse != 0) {
                    setState(startResponse == 1 ? State::Refused : State::Failed, codeMeaning(startResponse));
                    return;
                }
                if (!(started.value(QStringLiteral("devices")).toUInt() & keyboardDevice)) {
                    setState(State::Refused, tr("клавіатуру не дозволено"));
                    return;
                }
                // The token is good for one use: the new one stands for the next start.
                const QString token = started.value(QStringLiteral("restore_token")).toString();
                if (remembersPermission() && !token.isEmpty())
                    m_settings.setString(restoreTokenKey, token);
                m_log.log(QStringLiteral("insertion"), LogSink::Level::Default,
                          remembersPermission()
                              ? tr("Портал RemoteDesktop: введення дозволено")
                              : tr("Портал RemoteDesktop: введення дозволено до кінця цього запуску "
                                               "(версія 1 порталу не запам’ятовує дозволу)"));
                setState(State::Started);
            });
        });
    });
}

void PortalRemoteDesktop::onSessionClosed()
{
    // The desktop ended the session (the user stopped it, or the portal went away): the
    // keyboard went with it, and with it every key it still held down.
    m_pending.clear();
    m_held.clear();
    m_sending = false;
    setState(State::Failed, tr("робочий стіл закрив сеанс введення"));
    finishPaste(false);
}

void PortalRemoteDesktop::finishPaste(bool typed)
{
    if (!m_pasteUnderway)
        return;
    m_pasteUnderway = false;
    emit pasteFinished(typed);
    for (const std::function<void()>& sent : std::exchange(m_whenSent, {}))
        sent();
}

void PortalRemoteDesktop::whenPasteSent(std::function<void()> sent)
{
    if (m_pasteUnderway)
        m_whenSent.push_back(std::move(sent));
    else
        sent();
}

void PortalRemoteDesktop::requestPermission()
{
    if (m_state == State::Idle)
        start();
}

QString PortalRemoteDesktop::unavailableReason() const
{
    if (m_state == State::Starting)
        return tr("робочий стіл ще не відповів на запит дозволу вводити текст (портал RemoteDesktop)");
    if (m_state == State::Idle)
        return tr("робочий стіл ще не дав дозволу вводити текст (портал RemoteDesktop: запиту ще не було); "
                              "дозвіл можна дати на сторінці «Дозвіл» у вступі");
    return tr("робочий стіл не дозволив вводити текст (портал RemoteDesktop: %1); вірш лишається в буфері "
                          "обміну — вставте його Ctrl+V. Робочий стіл спитає знову після перезапуску Lampstride")
        .arg(m_problem);
}

std::optional<QString> PortalRemoteDesktop::postPaste(PasteKeys keys)
{
    if (m_state != State::Started)
        return unavailableReason();
    // Key codes, not key symbols: Ctrl with the V key is the paste shortcut whatever the
    // layout makes the key type. The keys of a paste still on its way go first.
    const bool idle = !m_pasteUnderway;
    const bool withShift = keys == PasteKeys::CtrlShiftV;
    m_pending.push_back({KEY_LEFTCTRL, true});
    if (withShift)
        m_pending.push_back({KEY_LEFTSHIFT, true});
    m_pending.push_back({KEY_V, true});
    m_pending.push_back({KEY_V, false});
    if (withShift)
        m_pending.push_back({KEY_LEFTSHIFT, false});
    m_pending.push_back({KEY_LEFTCTRL, false});
    if (idle) {
        m_pasteUnderway = true;
        m_pasteFailed = false;
        m_sending = true;  // through the settle too: no key goes out before it ends
        QPointer<PortalRemoteDesktop> self(this);
        QTimer::singleShot(focusSettleMs, this, [self] {
            if (self) {
                self->m_sending = false;
                self->sendNextKey();
            }
        });
    }
    return std::nullopt;
}

void PortalRemoteDesktop::sendNextKey()
{
    if (m_sending)
        return;
    // Every key of the paste went out: done.
    if (m_pending.empty()) {
        finishPaste(!m_pasteFailed);
        return;
    }
    const KeyStep step = m_pending.front();
    m_pending.pop_front();
    // Never a bare V: a key is pressed only while every key pressed before it in its
    // paste is down. (A release is always sent.)
    if (step.pressed && step.code == KEY_V && !m_held.contains(KEY_LEFTCTRL)) {
        sendNextKey();
        return;
    }
    // One key at a time: the next waits for the portal's answer to this one, so the
    // desktop sees them in order and a failure stops the rest before they are sent.
    m_sending = true;
    QDBusMessage message = QDBusMessage::createMethodCall(PortalRequest::service, PortalRequest::path, interface,
                                                          QStringLiteral("NotifyKeyboardKeycode"));
    message.setArguments({QVariant::fromValue(QDBusObjectPath(m_session)), QVariantMap(), step.code, uint(step.pressed ? 1 : 0)});
    // A key counts as down from the moment it is sent: a press whose answer is an error
    // may still have reached the desktop, and releasing a key that is up does no harm.
    if (step.pressed && !m_held.contains(step.code))
        m_held.append(step.code);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, keyAnswerTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, step] {
        watcher->deleteLater();
        keyAnswered(step, !watcher->isError(), watcher->error().message());
    });
}

void PortalRemoteDesktop::keyAnswered(const KeyStep& step, bool delivered, const QString& error)
{
    if (!m_sending)
        return;  // the session closed while the answer was on its way
    m_sending = false;
    if (!step.pressed)
        m_held.removeAll(step.code);
    if (!delivered && !m_pasteFailed)
        abandonPaste(tr("клавішу %1 не %2 (%3)")
                         .arg(step.code)
                         .arg(step.pressed ? tr("натиснуто") : tr("відпущено"), error));
    QPointer<PortalRemoteDesktop> self(this);
    QTimer::singleShot(keyGapMs, this, [self] {
        if (self)
            self->sendNextKey();
    });
}

void PortalRemoteDesktop::abandonPaste(const QString& why)
{
    m_pasteFailed = true;
    m_log.log(QStringLiteral("insertion"), LogSink::Level::Error,
              tr("Портал RemoteDesktop: %1 — решту Ctrl+V не надіслано, натиснуті клавіші відпускаю").arg(why));
    // Only releases are left, the latest pressed first. (The releases of this paste
    // already queued are dropped with the presses: each held key gets exactly one.)
    m_pending.clear();
    for (auto it = m_held.crbegin(); it != m_held.crend(); ++it)
        m_pending.push_back({*it, false});
}
