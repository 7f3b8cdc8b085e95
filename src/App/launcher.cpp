// lampstride: hands a request to the running program, or becomes the program.
//
// A desktop's shortcut runs `lampstride --toggle` at every press, and the user types at
// once: the request must reach the running program in a few milliseconds. This launcher
// loads no library of the program's (loading Qt's alone takes 50–70 ms); it hands the
// request over through the channel and exits, and only when no program takes it does it
// become one, by executing lampstride-app in its place (same process, same arguments).

#include "Channel.h"
#include "MarkedText.h"
#include "SessionRule.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

const char* variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string ownPath()
{
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, std::size_t(n)) : std::string();
}

}  // namespace

int main(int argc, char** argv)
{
    // 1. The running program of this user and display takes the request.
    const bool wayland = SessionRule::isWayland(variable("XDG_SESSION_TYPE"), variable("WAYLAND_DISPLAY"));
    const std::string display = variable(wayland ? "WAYLAND_DISPLAY" : "DISPLAY");
    if (!display.empty()) {
        const Channel::Folder folder = Channel::folder();
        const std::string request = Channel::request(argc, argv, std::getenv("XDG_ACTIVATION_TOKEN"));
        if (folder.refusal.empty()
            && Channel::handOver(Channel::socketPath(folder.path, display, wayland), request) == Channel::Handover::Taken) {
            // Started from a terminal: one line on what was done (a desktop's shortcut
            // has no terminal to say it to).
            if (isatty(STDOUT_FILENO))
                std::printf(QT_TRANSLATE_NOOP("launcher", "Lampstride уже працює — %s.\n"), Channel::whatWasAsked(request));
            return 0;
        }
    }
    // 2. Nobody took it (or it cannot be sent): this start becomes the program, which
    //    says what is wrong where something is. It is told the command users start it by.
    const std::string self = ownPath();
    const std::string folder = self.substr(0, self.find_last_of('/') + 1);
    setenv("LAMPSTRIDE_COMMAND", self.c_str(), 1);
    for (const std::string& program : {folder + "lampstride-app", folder + "../libexec/lampstride/lampstride-app"}) {
        if (access(program.c_str(), X_OK) == 0) {
            execv(program.c_str(), argv);
            std::fprintf(stderr, QT_TRANSLATE_NOOP("launcher", "Lampstride: не вдалося запустити %s: %s\n"), program.c_str(),
                         std::strerror(errno));
            return 127;
        }
    }
    std::fprintf(stderr, QT_TRANSLATE_NOOP("launcher", "Lampstride: програму lampstride-app не знайдено поруч із %s\n"), self.c_str());
    return 127;
}
