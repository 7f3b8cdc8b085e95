#include "Session.h"

namespace Session {

Kind detect(const QProcessEnvironment& environment)
{
    const QString type = environment.value(QStringLiteral("XDG_SESSION_TYPE")).trimmed().toLower();
    if (type == QLatin1String("x11"))
        return Kind::X11;  // (a Wayland display may be given to an X11 session too)
    if (type == QLatin1String("wayland") || !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
        return Kind::Wayland;
    return Kind::X11;
}

QString name(Kind kind)
{
    return kind == Kind::Wayland ? QStringLiteral("Wayland") : QStringLiteral("X11");
}

Kind current()
{
    static const Kind kind = detect(QProcessEnvironment::systemEnvironment());
    return kind;
}

}  // namespace Session
