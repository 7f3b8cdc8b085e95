#pragma once

#include <QProcessEnvironment>
#include <QString>

// The kind of desktop session the program runs in, which decides the platform back
// end (and Qt's platform plugin).
namespace Session {

enum class Kind { X11, Wayland };

// Wayland where the session says so (XDG_SESSION_TYPE=wayland) or a Wayland display
// is given (WAYLAND_DISPLAY); X11 otherwise.
Kind detect(const QProcessEnvironment& environment);

QString name(Kind kind);

// This process's session, read once.
Kind current();

}  // namespace Session
