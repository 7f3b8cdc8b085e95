#pragma once

#include <QString>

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
#include <QKeyCombination>

// What opens the panel, for the line that says the program is ready: on X11 the
// combination grabbed; on Wayland the desktop binds it, and the line says how.
QString shortcutReadiness(QKeyCombination shortcut);
// Where the desktop offers the GlobalShortcuts portal: the shortcut bound through it,
// each press toggling the panel.
void bindDesktopShortcut(GlobalHotkeyManager& hotkey);
