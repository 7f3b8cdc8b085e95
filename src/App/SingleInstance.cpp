#include "SingleInstance.h"

#include "Channel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <vector>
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
    sockaddr_un address;
    if (!Channel::addressOf(QFile::encodeName(path).toStdString(), &address))
        return false;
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

bool SingleInstance::forwardToRunning(const QString& request)
{
    switch (Channel::handOver(QFile::encodeName(m_path).toStdString(), request.toStdString())) {
    case Channel::Handover::Taken:
        return true;
    case Channel::Handover::AnotherUsersProgram:
        m_problem = tr("канал %1 тримає програма іншого користувача — запит не передано").arg(m_path);
        return false;
    case Channel::Handover::NobodyListens:
        break;
    }
    return false;
}

SingleInstance::~SingleInstance()
{
    for (auto& [fd, connection] : m_connections)
        close(fd);
    if (m_listener >= 0)
        close(m_listener);
    if (m_spare >= 0)
        close(m_spare);
}

SingleInstance::Listening SingleInstance::listen()
{
    if (QFileInfo::exists(m_path)) {
        // A live program holds it — even one that does not answer: it stays.
        if (liveProgramHolds(m_path)) {
            m_problem = tr("канал %1 тримає інша запущена програма, яка не відповідає").arg(m_path);
            return Listening::HeldByAnotherProgram;
        }
        // Left behind by a program that is gone.
        QFile::remove(m_path);
    }
    sockaddr_un address;
    const QByteArray name = QFile::encodeName(m_path);
    if (!Channel::addressOf(name.toStdString(), &address)) {
        m_problem = tr("шлях каналу %1 задовгий").arg(m_path);
        return Listening::Failed;
    }
    m_listener = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || chmod(name.constData(), 0600) != 0 || ::listen(m_listener, 64) != 0) {
        m_problem = QString::fromLocal8Bit(std::strerror(errno));
        if (m_listener >= 0)
            close(m_listener);
        m_listener = -1;
        return Listening::Failed;
    }
    // A descriptor kept in reserve: when the process has none left, it is given up for
    // a moment to take a waiting connection off the queue and close it, instead of the
    // queue (and the notifier) staying full for ever.
    m_spare = open("/dev/null", O_RDONLY | O_CLOEXEC);
    m_accepting = new QSocketNotifier(m_listener, QSocketNotifier::Read, this);
    connect(m_accepting, &QSocketNotifier::activated, this, [this] { acceptWaiting(); });
    m_sweep = new QTimer(this);
    m_sweep->setInterval(connectionTimeout / 2);
    connect(m_sweep, &QTimer::timeout, this, [this] { dropStale(); });
    return Listening::Listening;
}

void SingleInstance::acceptWaiting()
{
    for (;;) {
        const int fd = accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if ((errno == EMFILE || errno == ENFILE) && m_spare >= 0) {
                close(m_spare);
                const int waiting = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (waiting >= 0)
                    close(waiting);
                m_spare = open("/dev/null", O_RDONLY | O_CLOEXEC);
                continue;
            }
            return;  // nothing more waiting (or a passing error): the socket stays
        }
        // Requests from this user's programs alone.
        if (!Channel::peerIsThisUser(fd)) {
            close(fd);
            continue;
        }
        // So many open at once is a flood, not a user's starts: the oldest goes.
        if (m_connections.size() >= maxConnections)
            drop(std::min_element(m_connections.begin(), m_connections.end(), [](const auto& a, const auto& b) {
                     return a.second.opened < b.second.opened;
                 })->first);
        Connection& connection = m_connections[fd];
        connection.opened.start();
        connection.reading = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(connection.reading, &QSocketNotifier::activated, this, [this, fd] { readFrom(fd); });
        if (!m_sweep->isActive())
            m_sweep->start();
    }
}

void SingleInstance::readFrom(int fd)
{
    const auto found = m_connections.find(fd);
    if (found == m_connections.end())
        return;
    Connection& connection = found->second;
    char chunk[1024];
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (n > 0)
        connection.buffer.append(chunk, n);
    // Every whole line is a request.
    for (qsizetype end; (end = connection.buffer.indexOf('\n')) >= 0;) {
        const QString request = QString::fromUtf8(connection.buffer.left(end)).trimmed();
        connection.buffer.remove(0, end + 1);
        emit requested(request);
        if (m_connections.find(fd) == m_connections.end())
            return;  // (a listener may have let the program quit)
    }
    // The end, an error, or a line longer than any request: closed.
    if (n <= 0 || connection.buffer.size() > maxLineBytes)
        drop(fd);
}

void SingleInstance::drop(int fd)
{
    const auto found = m_connections.find(fd);
    if (found == m_connections.end())
        return;
    found->second.reading->setEnabled(false);
    found->second.reading->deleteLater();
    close(fd);
    m_connections.erase(found);
    if (m_connections.empty() && m_sweep)
        m_sweep->stop();
}

void SingleInstance::dropStale()
{
    std::vector<int> stale;
    for (const auto& [fd, connection] : m_connections)
        if (connection.opened.hasExpired(connectionTimeout))
            stale.push_back(fd);
    for (int fd : stale)
        drop(fd);
}
