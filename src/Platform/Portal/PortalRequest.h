#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

#include <functional>

// One call to an XDG desktop portal that answers through a Request object: the
// Response signal is subscribed to before the call, at the path the handle token
// gives, so an answer that comes at once is not missed.
// Response codes: 0 success, 1 the user cancelled, 2 anything else.
class PortalRequest : public QObject {
    Q_OBJECT

public:
    using Done = std::function<void(uint response, const QVariantMap& results)>;

    static const QString service;  // org.freedesktop.portal.Desktop
    static const QString path;     // /org/freedesktop/portal/desktop

    // Calls `method` of `interface` with `arguments` and `options` (last), a fresh
    // handle_token put in; `done` is called once, with code 2 and no results when the
    // call itself fails.
    static void call(const QDBusConnection& bus, const QString& interface, const QString& method,
                     const QVariantList& arguments, QVariantMap options, Done done);

    // A token unique in this process, for handle_token and session_handle_token.
    static QString newToken();

private slots:
    void onResponse(uint response, const QVariantMap& results);

private:
    PortalRequest(QDBusConnection bus, QString requestPath, Done done);
    void finish(uint response, const QVariantMap& results);

    QDBusConnection m_bus;
    QString m_requestPath;
    Done m_done;
    bool m_finished = false;
};
