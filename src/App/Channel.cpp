/*
 * Chooses a folder for the local socket, names the socket after the display and sends a one-line
 * request to the program listening there. A start takes the path from folder() and socketPath()
 * and the line from request(), then passes both to handOver(), which fills the address with
 * addressOf() and asks peerIsThisUser() before it writes a byte. No state is kept between calls.
 * Failures come back as values: a refusal text, false or a Handover.
 */
#include "Channel.h"

#include "MarkedText.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace Channel {

namespace {

using MarkedText::filled;

// The folder exists as a real folder of this user's, closed to others (made so when it
// is the user's with looser rights); else why not.
std::string refusalOf(const std::string& folder)
{
    // EEXIST is the usual case from the second start on; the checks below then judge whatever
    // stands at that path.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return filled(QT_TRANSLATE_NOOP("Channel", "не вдалося створити %1: %2"), folder, std::strerror(errno));
    struct stat info {};
    // lstat does not follow a symbolic link, so a link is refused even when it leads to a folder,
    // and the owner and mode checked below belong to this very entry.
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return filled(QT_TRANSLATE_NOOP("Channel", "%1 — не тека"), folder);
    if (info.st_uid != getuid())
        return filled(QT_TRANSLATE_NOOP("Channel", "тека %1 належить іншому користувачеві"), folder);
    // 0077 masks the rights of the group and of others: 0755 leaves 0055 and is tightened, 0700
    // leaves 0 and is not touched. A folder of another user has already been turned away, with its
    // own message.
    if ((info.st_mode & 0077) != 0 && chmod(folder.c_str(), 0700) != 0)
        return filled(QT_TRANSLATE_NOOP("Channel", "тека %1 відкрита іншим, і закрити її не вдалося"), folder);
    return {};
}

bool isFolder(const char* path)
{
    // An unset or empty variable counts as no folder. Unlike refusalOf(), this follows symbolic
    // links.
    struct stat info {};
    return path && *path && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

Folder folder()
{
    // The session's runtime folder is the user's alone (XDG). Without one, the user's
    // cache folder, in their home: a folder in the shared temporary folder could be made
    // first by another user, who would keep the program from starting.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Only a missing runtime folder leads on to the cache. Once it exists, a refusal of the folder
    // inside it is returned as the answer.
    if (isFolder(runtime)) {
        const std::string path = std::string(runtime) + "/lampstride";
        return {path, refusalOf(path)};
    }
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    std::string cacheFolder;
    // Only absolute paths count: a relative one would depend on each start's working directory,
    // and two starts could look for the socket in different places.
    if (cache && cache[0] == '/')
        cacheFolder = cache;
    else if (home && home[0] == '/')
        cacheFolder = std::string(home) + "/.cache";
    else
        return {{}, QT_TRANSLATE_NOOP("Channel", "ні XDG_RUNTIME_DIR, ні домашньої теки (HOME) — каналу для другого запуску ніде створити")};
    // mkdir makes only the last level, so a missing parent ends here with an empty path and the
    // system's reason.
    if (mkdir(cacheFolder.c_str(), 0700) != 0 && errno != EEXIST)
        return {{}, filled(QT_TRANSLATE_NOOP("Channel", "не вдалося створити %1: %2"), cacheFolder, std::strerror(errno))};
    const std::string path = cacheFolder + "/lampstride";
    return {path, refusalOf(path)};
}

std::string displayName(const std::string& display, bool wayland)
{
    // "/run/user/1000/wayland-1" gives "wayland-1"; a name without a slash is returned whole.
    if (wayland)
        return display.substr(display.find_last_of('/') == std::string::npos ? 0 : display.find_last_of('/') + 1);
    // X11: "[host]:number[.screen]".
    const std::size_t colon = display.rfind(':');
    // "unix:71.0" splits into "unix" and "71.0"; the screen is cut off, "unix" is cleared, and
    // "71" remains, the same as for ":71".
    std::string host = colon == std::string::npos ? std::string() : display.substr(0, colon);
    std::string number = colon == std::string::npos ? display : display.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    if (host == "unix")
        host.clear();
    std::string name = host + number;
    // The name stands in a file name.
    for (char& c : name)
        if (c == '/' || c == ':')
            c = '_';
    return name;
}

std::string socketPath(const std::string& folder, const std::string& display, bool wayland)
{
    return folder + "/com.lampstride.Lampstride-" + displayName(display, wayland) + ".socket";
}

std::string request(int argc, char** argv, const char* activationToken)
{
    std::string request = "show";
    for (int i = 1; i < argc; ++i) {
        // The last argument recognised wins, and others are passed over, so a start with none of
        // them asks for "show".
        if (std::strcmp(argv[i], "--settings") == 0)
            request = "settings";
        else if (std::strcmp(argv[i], "--toggle") == 0)
            request = "toggle";
    }
    std::string token = activationToken ? activationToken : "";
    const std::size_t first = token.find_first_not_of(" \t\r\n");
    const std::size_t last = token.find_last_not_of(" \t\r\n");
    token = first == std::string::npos ? std::string() : token.substr(first, last - first + 1);
    // A space divides the request from its token and a line feed ends the line, so a token with
    // white space inside is dropped whole. The request is still sent without it.
    if (!token.empty() && token.find_first_of(" \t\r\n") == std::string::npos)
        request += ' ' + token;
    return request;
}

const char* whatWasAsked(const std::string& request)
{
    // rfind with position 0 matches only at the start, so a token after the word makes no
    // difference. Anything unrecognised counts as "show".
    if (request.rfind("settings", 0) == 0)
        return QT_TRANSLATE_NOOP("Channel", "відкриваю налаштування");
    if (request.rfind("toggle", 0) == 0)
        return QT_TRANSLATE_NOOP("Channel", "показую або ховаю панель пошуку");
    return QT_TRANSLATE_NOOP("Channel", "показую панель пошуку");
}

bool peerIsThisUser(int socketDescriptor)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    // The kernel supplies these credentials, not the peer's own word. If they cannot be read, the
    // peer counts as another user's.
    return getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

bool addressOf(const std::string& path, sockaddr_un* address)
{
    *address = sockaddr_un{};
    address->sun_family = AF_UNIX;
    // The path must leave one byte for the closing zero, which the cleared structure already
    // holds: with Linux's 108 bytes, 107 is the longest that fits.
    if (path.size() >= sizeof address->sun_path)
        return false;
    std::memcpy(address->sun_path, path.data(), path.size());
    return true;
}

Handover handOver(const std::string& socket, const std::string& request)
{
    sockaddr_un address;
    if (!addressOf(socket, &address))
        return Handover::NobodyListens;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Handover::NobodyListens;
    // A program that holds the socket but never takes the line is waited for this long.
    const timeval limit{0, 500'000};
    // Set before connect, because on Linux this limit also bounds a connect waiting on a full
    // queue. It is half a second for each call, not for the whole exchange.
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    const auto done = [fd](Handover result) {
        close(fd);
        return result;
    };
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return done(Handover::NobodyListens);
    // Only to a program of this user's: nobody else gets the request or its token.
    if (!peerIsThisUser(fd))
        return done(Handover::AnotherUsersProgram);
    const std::string line = request + '\n';
    std::size_t written = 0;
    while (written < line.size()) {
        // A send may take only part of the line, so the loop goes on from what was written.
        // MSG_NOSIGNAL turns a closed peer into an error here instead of a SIGPIPE that would end
        // the process.
        const ssize_t n = ::send(fd, line.data() + written, line.size() - written, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return done(Handover::NobodyListens);
        written += std::size_t(n);
    }
    // Taken means that the socket accepted the whole line; no reply is read.
    return done(Handover::Taken);
}

}  // namespace Channel
