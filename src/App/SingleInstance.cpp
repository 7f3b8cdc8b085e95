#include "SingleInstance.h"

#include "Channel.h"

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
    const Channel::Folder folder = Channel::folder();
    if (!folder.refusal.empty())
        return FolderRefused{QString::fromStdString(folder.refusal)};
    return QFile::decodeName(folder.path.c_str());
}

bool SingleInstance::peerIsThisUser(qintptr socketDescriptor)
{
    return Channel::peerIsThisUser(int(socketDescriptor));
}

bool SingleInstance::forwardToRunning(const QString& request)
{
    switch (Channel::handOver(QFile::encodeName(m_path).toStdString(), request.toStdString())) {
    case Channel::Handover::Taken:
        return true;
    case Channel::Handover::AnotherUsersProgram:
        m_problem = QStringLiteral("канал %1 тримає програма іншого користувача — запит не передано").arg(m_path);
        return false;
    case Channel::Handover::NobodyListens:
        break;
    }
    return false;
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
