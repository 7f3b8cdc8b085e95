/*
 * Makes one portal call and carries its answer back to a callback. call() builds the object,
 * subscribes it to the expected Response path and then sends the message. From there either a
 * failed reply or onResponse() leads to finish(), which unsubscribes, runs the callback and
 * schedules the deletion. The path in m_requestPath must be the subscribed one at each step, since
 * finish() disconnects by it.
 */
#include "PortalRequest.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

const QString PortalRequest::service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalRequest::path = QStringLiteral("/org/freedesktop/portal/desktop");

namespace {

const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

}  // namespace

QString PortalRequest::newToken()
{
    static uint counter = 0;
    // The counter is raised before use, so the first token is lampstride1 and the next
    // lampstride2.
    return QStringLiteral("lampstride%1").arg(++counter);
}

PortalRequest::PortalRequest(QDBusConnection bus, QString requestPath, Done done)
    : m_bus(std::move(bus)), m_requestPath(std::move(requestPath)), m_done(std::move(done))
{
}

void PortalRequest::call(const QDBusConnection& bus, const QString& interface, const QString& method,
                         const QVariantList& arguments, QVariantMap options, Done done)
{
    // 1. The path the answer will come from: the sender's unique name without its
    //    colon, dots made underscores, and the token.
    const QString token = newToken();
    options.insert(QStringLiteral("handle_token"), token);
    // A unique name ":1.42" becomes "1_42", so with token lampstride1 the expected path ends in
    // request/1_42/lampstride1.
    const QString sender = bus.baseService().mid(1).replace(u'.', u'_');
    const QString expected = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);

    // 2. Listen there first.
    auto* request = new PortalRequest(bus, expected, std::move(done));
    request->m_bus.connect(service, expected, requestInterface, QStringLiteral("Response"), request,
                           SLOT(onResponse(uint, QVariantMap)));

    // 3. The call; a portal of another version may answer at another path.
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments + QVariantList{options});
    // The watcher is a child of the request and the request is the lambda's context, so neither
    // outlives it.
    auto* watcher = new QDBusPendingCallWatcher(request->m_bus.asyncCall(message), request);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, request, [request, watcher] {
        QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        watcher->deleteLater();
        if (reply.isError()) {
            request->finish(2, {{QStringLiteral("error"), reply.error().message()}});
            return;
        }
        const QString actual = reply.value().path();
        if (actual != request->m_requestPath) {
            // The old path is dropped before m_requestPath changes; afterwards its subscription
            // could no longer be named.
            request->m_bus.disconnect(service, request->m_requestPath, requestInterface, QStringLiteral("Response"),
                                      request, SLOT(onResponse(uint, QVariantMap)));
            request->m_requestPath = actual;
            request->m_bus.connect(service, actual, requestInterface, QStringLiteral("Response"), request,
                                   SLOT(onResponse(uint, QVariantMap)));
        }
    });
}

void PortalRequest::onResponse(uint response, const QVariantMap& results)
{
    finish(response, results);
}

void PortalRequest::finish(uint response, const QVariantMap& results)
{
    // A failed call and a Response can both end here; the first one wins, so the callback runs
    // once.
    if (m_finished)
        return;
    m_finished = true;
    m_bus.disconnect(service, m_requestPath, requestInterface, QStringLiteral("Response"), this,
                     SLOT(onResponse(uint, QVariantMap)));
    if (m_done)
        m_done(response, results);
    // Deferred because this runs inside a slot or lambda of the object itself.
    deleteLater();
}
