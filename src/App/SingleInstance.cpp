#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The folder exists as a real folder of this user's, closed to others (made so when it
// is the user's with looser rights); else why not.
std::optional<QString> ownPrivateFolder(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return QStringLiteral("не вдалося створити %1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info {};
    if (lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return QStringLiteral("%1 — не тека").arg(folder);
    if (info.st_uid != getuid())
        return QStringLiteral("тека %1 належить іншому користувачеві").arg(folder);
    if ((info.st_mode & 0077) != 0 && chmod(path.constData(), 0700) != 0)
        return QStringLiteral("тека %1 відкрита іншим, і закрити її не вдалося").arg(folder);
    return std::nullopt;
}

// What a connection to the socket at `path` meets: a live program (it connects, or its
// queue is full), or nobody (refused: a socket left behind).
bool liveProgramHolds(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const int error = errno;
    close(fd);
    return result == 0 || error == EAGAIN || error == EINPROGRESS;
}

}  // namespace

SingleInstance::SingleInstance(const QString& path, QObject* parent) : QObject(parent), m_path(path) {}

Expected<QString, SingleInstance::FolderRefused> SingleInstance::channelFolder()
{
    // The session's runtime folder is the user's alone (XDG); the temporary folder is
    // everyone's, so a folder of the user's own is made in it and checked.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString folder = !runtime.isEmpty() && QDir(runtime).exists()
        ? runtime + QStringLiteral("/lampstride")
        : QDir::tempPath() + QStringLiteral("/lampstride-%1").arg(getuid());
    if (const std::optional<QString> why = ownPrivateFolder(folder))
        return FolderRefused{*why};
    return folder;
}

bool SingleInstance::peerIsThisUser(qintptr socketDescriptor)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

QString SingleInstance::displayName(const QString& display, bool wayland)
{
    // A Wayland display is a socket's name, or its path.
    if (wayland)
        return display.section(u'/', -1);
    // X11: "[host]:number[.screen]". The screen and a "unix" host name the same server
    // as ":number" does, so they make one channel.
    QString host = display.section(u':', 0, -2);
    QString number = display.section(u':', -1);
    number = number.section(u'.', 0, 0);
    if (host == QLatin1String("unix"))
        host.clear();
    return host + number;
}

bool SingleInstance::forwardToRunning(const QString& request)
{
    // Plain sockets, no Qt event loop: a desktop's shortcut runs this, and the running
    // program should have the request before the user's next key.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(m_path);
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A program that holds the socket but never accepts is waited for at most this long.
    timeval limit{0, 500'000};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    const auto done = [fd](bool result) {
        close(fd);
        return result;
    };
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return done(false);
    // Only to a program of this user's: nobody else gets the request or its token.
    if (!peerIsThisUser(fd)) {
        m_problem = QStringLiteral("канал %1 тримає програма іншого користувача — запит не передано").arg(m_path);
        return done(false);
    }
    const QByteArray line = request.toUtf8() + '\n';
    qsizetype written = 0;
    while (written < line.size()) {
        const ssize_t n = ::send(fd, line.constData() + written, size_t(line.size() - written), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return done(false);
        written += n;
    }
    return done(true);
}

SingleInstance::Listening SingleInstance::listen()
{
    if (QFileInfo::exists(m_path)) {
        // A live program holds it — even one that does not answer: it stays.
        if (liveProgramHolds(m_path)) {
            m_problem = QStringLiteral("канал %1 тримає інша запущена програма, яка не відповідає").arg(m_path);
            return Listening::HeldByAnotherProgram;
        }
        // Left behind by a program that is gone.
        QFile::remove(m_path);
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_path)) {
        m_problem = m_server->errorString();
        return Listening::Failed;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            // Requests from this user's programs alone.
            if (!peerIsThisUser(socket->socketDescriptor())) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                while (socket->canReadLine())
                    emit requested(QString::fromUtf8(socket->readLine()).trimmed());
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return Listening::Listening;
}
