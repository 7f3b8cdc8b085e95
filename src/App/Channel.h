#pragma once

#include <string>

#include <sys/un.h>

// The channel a running Lampstride listens on (a local socket), named and reached in
// plain C++: the launcher hands a request over through it before any library of the
// program's is loaded, so a desktop's shortcut running `lampstride --toggle` reaches
// the panel in a few milliseconds.
namespace Channel {

// The folder the socket lives in: $XDG_RUNTIME_DIR/lampstride, else lampstride in the
// user's cache folder ($XDG_CACHE_HOME, ~/.cache), made mode 0700 and checked to be the
// user's alone. `refusal`
// says, for the user, why it cannot be used; empty when it can.
struct Folder {
    std::string path;
    std::string refusal;
};
Folder folder();

// The display's part of the socket's name: one per display server, however the
// variable spells it (":71", ":71.0" and "unix:71" are one X server; a Wayland display
// by its socket's name, given as a name or a path).
std::string displayName(const std::string& display, bool wayland);
// The socket's full path in `folder` for that display.
std::string socketPath(const std::string& folder, const std::string& display, bool wayland);

// What a start asks of the running program: "settings", "toggle" or "show" (by the
// arguments), with the activation token the desktop handed to this start, if any.
std::string request(int argc, char** argv, const char* activationToken);

// What a request asks, for the line a start from a terminal prints.
const char* whatWasAsked(const std::string& request);

enum class Handover {
    Taken,                // a program of this user's took the request
    NobodyListens,        // no program holds the socket (or it does not answer)
    AnotherUsersProgram,  // the socket is held by another user's program: nothing was sent
};
// Sends `request` and a line feed to the program at `socket`.
Handover handOver(const std::string& socket, const std::string& request);

// Whether the peer of a connected local socket runs as this user.
bool peerIsThisUser(int socketDescriptor);

// The address of the local socket at `path`; false when the path is too long for one.
bool addressOf(const std::string& path, sockaddr_un* address);

}  // namespace Channel
