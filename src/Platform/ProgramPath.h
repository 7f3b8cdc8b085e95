#pragma once

#include <QString>

// Where the program is started from, as users and desktops start it.
namespace ProgramPath {

// The command that starts the program or reaches the running one: the launcher
// `lampstride` that executed this process (it says so in LAMPSTRIDE_COMMAND), else
// this executable. What autostart entries and desktop shortcuts must name.
QString command();
// The folder of `command()`, where lampstride-cli stands beside it.
QString folder();

}  // namespace ProgramPath
