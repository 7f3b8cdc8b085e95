#pragma once

#include "Session.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QKeyCombination>
#include <QString>

#include <optional>

class GlobalHotkeyManager;
class KeyGrabber;
class KeyboardLayout;
class KeystrokeHold;
class Pasteboard;
class SyntheticInput;
class WindowSystem;

// The session the program runs in and the back ends chosen for it, once: the one
// place that knows whether this is X11 or Wayland. The rest of the program asks it for
// a back end, or for what the session can do, instead of asking which session it is.
// (Qt's windows follow Qt's own platform plugin, which the user may set apart.)
class DesktopSession {
    Q_DECLARE_TR_FUNCTIONS(DesktopSession)

public:
    virtual ~DesktopSession() = default;
    // This process's session (Session::current()); its back ends are built on first use.
    static DesktopSession& current();

    virtual Session::Kind kind() const = 0;
    // One line for the log at the start: the session and the back ends chosen for it.
    virtual QString description() = 0;

    // ---- the back ends
    virtual SyntheticInput& syntheticInput() = 0;
    virtual Pasteboard& pasteboard() = 0;
    virtual WindowSystem& windowSystem() = 0;
    virtual KeyGrabber& keyGrabber() = 0;
    virtual KeyboardLayout& keyboardLayout() = 0;
    // Keys typed between the shortcut and the panel, held for it; none where the
    // program does not grab the shortcut itself (Wayland).
    virtual KeystrokeHold* keystrokeHold() = 0;

    // ---- what the session can do
    // Whether windows may be translucent (a compositing manager; always on Wayland).
    virtual bool hasCompositing() = 0;
    // Whether a permission to type, once given, holds for later runs too (the portal's
    // restore token); where it does not, the tour says the desktop asks at each start.
    virtual bool permissionIsRemembered() = 0;
    // The desktop's name in messages ("Openbox", "GNOME", …).
    virtual QString desktopName() = 0;
    // Whether the user asked the desktop for less motion (GNOME, KDE, XSETTINGS).
    bool animationsReduced();

    // ---- the shortcut, where the desktop binds it (Wayland)
    // What opens the panel where only the desktop binds keys and nothing tells the
    // program whether it did: what to bind, and where. Nothing where the program grabs
    // the combination itself (X11).
    virtual std::optional<QString> shortcutAdvice(QKeyCombination shortcut) = 0;
    // The shortcut bound through the desktop's own way where it has one (the
    // GlobalShortcuts portal), each press toggling the panel; nothing on X11.
    virtual void bindShortcut(GlobalHotkeyManager& hotkey) = 0;

protected:
    // The XSETTINGS the session publishes, where it has them (X11).
    virtual std::optional<QByteArray> xsettings() = 0;
};
