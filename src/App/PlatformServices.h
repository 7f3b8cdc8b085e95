#pragma once

#include <QKeyCombination>
#include <QString>

#include <optional>

class GlobalHotkeyManager;
class KeystrokeHold;
class WindowSystem;

// One line for the log at the start: the session and the back ends chosen for it.
QString platformDescription();

// The session's windows (which one the user typed in, giving it the focus back).
WindowSystem& sharedWindowSystem();
// Keys typed between the shortcut and the panel, held for it; none where the program
// does not grab the shortcut itself (Wayland).
KeystrokeHold* sharedKeystrokeHold();
// Whether windows may be translucent (a compositing manager; always on Wayland).
bool hasCompositing();
// Whether the session has a permission to type that the program can ask for (the
// RemoteDesktop portal's dialog), for the tour's permission page.
bool permissionCanBeAsked();
// Whether a permission given holds for later runs too (the portal's restore token);
// where it does not, the tour says the desktop will ask at each start.
bool permissionIsRemembered();
// Whether the user asked the desktop for less motion (GNOME, KDE, XSETTINGS).
bool animationsReduced();
// What opens the panel in a Wayland session, where only the desktop binds keys and
// nothing tells the program whether it did: what to bind, and where. Nothing on X11,
// where the program grabs the combination itself.
std::optional<QString> desktopBindingAdvice(QKeyCombination shortcut);
// Where the desktop offers the GlobalShortcuts portal: the shortcut bound through it,
// each press toggling the panel.
void bindDesktopShortcut(GlobalHotkeyManager& hotkey);
