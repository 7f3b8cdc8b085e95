#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// Whether the user asked the desktop for less motion ("reduce animations"), which the
// tour follows: its elements then appear in place instead of moving there. Each desktop
// keeps the setting its own way:
//   - GNOME: org.gnome.desktop.interface enable-animations (GSettings);
//   - KDE Plasma: AnimationDurationFactor=0 in the [KDE] group of kdeglobals;
//   - X11 desktops with an XSETTINGS manager (Xfce, MATE, Cinnamon): Net/EnableAnimations.
namespace ReducedMotion {

// From an XSETTINGS property (_XSETTINGS_SETTINGS, in its binary layout): whether
// Net/EnableAnimations is 0. Nothing where the setting is absent or the data broken.
std::optional<bool> fromXSettings(const QByteArray& settings);

// From a kdeglobals file: whether [KDE] AnimationDurationFactor is 0.
std::optional<bool> fromKdeGlobals(const QString& path);

// From GNOME's settings, where its schema is installed: whether enable-animations is off.
std::optional<bool> fromGnome();

// The session's answer: the desktop in use (XDG_CURRENT_DESKTOP) first, then the
// XSETTINGS of an X11 session (`xsettings` reads the property; may give nothing).
bool animationsReduced(const QString& currentDesktop, const std::function<std::optional<QByteArray>()>& xsettings);

}  // namespace ReducedMotion
