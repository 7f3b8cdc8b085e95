/*
 * Turns two environment variables into a session kind through SessionRule, and keeps the answer
 * for this process.
 */
#include "Session.h"

#include "SessionRule.h"

namespace Session {

Kind detect(const QProcessEnvironment& environment)
{
    return SessionRule::isWayland(environment.value(QStringLiteral("XDG_SESSION_TYPE")).toStdString(),
                                  environment.value(QStringLiteral("WAYLAND_DISPLAY")).toStdString())
        ? Kind::Wayland
        : Kind::X11;
}

QString name(Kind kind)
{
    return kind == Kind::Wayland ? QStringLiteral("Wayland") : QStringLiteral("X11");
}

Kind current()
{
    // Initialised on the first call; later changes to the environment go unseen.
    static const Kind kind = detect(QProcessEnvironment::systemEnvironment());
    return kind;
}

}  // namespace Session
