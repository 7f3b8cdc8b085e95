/*
 * Asks sway for its window tree over a Unix socket and searches the JSON depth-first for the
 * focused node. tree() makes one request on a fresh connection, and appId() hands the parsed root
 * to focusedIn(). A failed step, from an unset SWAYSOCK to a reply cut short, ends in nothing.
 */
#include "SwayFocus.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace SwayFocus {
namespace {

// The i3 IPC's header: its magic, the payload's length and the message type.
constexpr char magic[] = "i3-ipc";
constexpr std::uint32_t getTree = 4;
// Bounds each wait for more bytes; the count starts again after every piece received.
constexpr int answerWithinMs = 200;

// Reads exactly `size` bytes, or fails once sway stops answering in time.
bool readAll(int fd, char* into, size_t size)
{
    while (size > 0) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, answerWithinMs) <= 0)
            return false;
        const ssize_t got = ::read(fd, into, size);
        // Zero means that the connection closed before the full size came.
        if (got <= 0)
            return false;
        into += got;
        size -= size_t(got);
    }
    return true;
}

std::optional<QByteArray> tree()
{
    const QByteArray path = qgetenv("SWAYSOCK");
    sockaddr_un address{};
    // The path must be shorter than sun_path, so that the zeroed address keeps a null after it.
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> answer;
    // 14 bytes: six of magic without its null, then two 32-bit numbers in host byte order. The
    // reply's header is read into the same buffer.
    char header[sizeof magic - 1 + 8];
    std::memcpy(header, magic, sizeof magic - 1);
    const std::uint32_t request[2] = {0, getTree};
    std::memcpy(header + sizeof magic - 1, request, sizeof request);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
        && ::write(fd, header, sizeof header) == ssize_t(sizeof header) && readAll(fd, header, sizeof header)
        && std::memcmp(header, magic, sizeof magic - 1) == 0) {
        std::uint32_t reply[2];
        std::memcpy(reply, header + sizeof magic - 1, sizeof reply);
        // (A tree is some kilobytes; a megabyte would be no tree of sway's.)
        if (reply[0] < (1u << 20)) {
            QByteArray payload(qsizetype(reply[0]), Qt::Uninitialized);
            if (readAll(fd, payload.data(), size_t(payload.size())))
                answer = payload;
        }
    }
    ::close(fd);
    return answer;
}

std::optional<QString> focusedIn(const QJsonObject& node)
{
    if (node.value(QStringLiteral("focused")).toBool()) {
        const QString appId = node.value(QStringLiteral("app_id")).toString();
        if (!appId.isEmpty())
            return appId;
        // Reached when app_id is missing, null or empty. With no class either, the result is an
        // empty string, which still ends the search.
        return node.value(QStringLiteral("window_properties")).toObject().value(QStringLiteral("class")).toString();
    }
    // Floating windows sit in an array of their own, so both are searched.
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue child : node.value(QLatin1String(children)).toArray())
            if (const std::optional<QString> found = focusedIn(child.toObject()))
                return found;
    return std::nullopt;
}

}  // namespace

std::optional<QString> appId()
{
    const std::optional<QByteArray> answer = tree();
    if (!answer)
        return std::nullopt;
    // An answer that is not JSON parses to an empty object, in which nothing is focused.
    return focusedIn(QJsonDocument::fromJson(*answer).object());
}

}  // namespace SwayFocus
