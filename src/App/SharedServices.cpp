// The shared instances of the desktop program, built over the real Linux platform of
// the session (X11 through its own connection, or Wayland), the settings file, Qt's
// main loop and log.

#include "AccessibilityManager.h"
#include "ClipboardService.h"
#include "GlobalHotkeyManager.h"
#include "GlobalShortcuts.h"
#include "InsertionService.h"
#include "Qt/IniSettingsStore.h"
#include "Qt/QtPasteboard.h"
#include "Qt/QtLogSink.h"
#include "Qt/QtScheduler.h"
#include "PlatformServices.h"
#include "Session.h"
#include "ShortcutValidator.h"
#include "Wayland/DesktopKeyBinding.h"
#include "Wayland/WaylandVirtualKeyboard.h"
#include "Wayland/WaylandWindowSystem.h"
#include "X11/X11Connection.h"
#include "X11/X11KeyGrabber.h"
#include "X11/X11KeystrokeHold.h"
#include "X11/X11SelectionReader.h"
#include "X11/X11SyntheticInput.h"
#include "X11/X11WindowSystem.h"

#include <QGuiApplication>

namespace {

// Created on first use and kept for the whole run, like the services that use them.
template <class T, class... Args>
T& lifelong(Args&&... args)
{
    static T* instance = new T(std::forward<Args>(args)...);
    return *instance;
}

bool onWayland()
{
    return Session::current() == Session::Kind::Wayland;
}

SyntheticInput& syntheticInput()
{
    if (onWayland())
        return lifelong<WaylandVirtualKeyboard>();
    return lifelong<X11SyntheticInput>(X11Connection::shared(), QtScheduler::shared());
}

// Another program's clipboard is read through X11 itself; on Wayland Qt reads it
// while the panel has the focus.
SelectionReader* selectionReader()
{
    if (onWayland())
        return nullptr;
    return &lifelong<X11SelectionReader>();
}

WindowSystem& windowSystem()
{
    if (onWayland())
        return lifelong<WaylandWindowSystem>();
    return lifelong<X11WindowSystem>(X11Connection::shared());
}

KeyGrabber& keyGrabber()
{
    if (onWayland())
        return lifelong<DesktopKeyBinding>();
    static X11KeyGrabber* grabber = [] {
        auto* keys = new X11KeyGrabber(X11Connection::shared());
        // Keys typed after the shortcut wait from its press on; a press that opened
        // nothing lets them go.
        keys->onArmed = [](xcb_keycode_t key) { X11KeystrokeHold::shared().begin(key); };
        keys->afterReleased = [] { X11KeystrokeHold::shared().releaseUnclaimed(); };
        return keys;
    }();
    return *grabber;
}

}  // namespace

WindowSystem& sharedWindowSystem()
{
    return windowSystem();
}

KeystrokeHold* sharedKeystrokeHold()
{
    return onWayland() ? nullptr : &X11KeystrokeHold::shared();
}

bool hasCompositing()
{
    return onWayland() || X11Connection::shared().hasCompositingManager();
}

QString platformDescription()
{
    if (!onWayland())
        return QStringLiteral("Сеанс X11: гаряча клавіша, фокус і Ctrl+V через X-сервер (xcb, XTest)");
    auto& keyboard = static_cast<WaylandVirtualKeyboard&>(syntheticInput());
    const QString typing = keyboard.isAvailable()
        ? QStringLiteral("Ctrl+V — віртуальна клавіатура Wayland")
        : QStringLiteral("Ctrl+V надіслати нічим (%1) — вірш лишатиметься в буфері обміну").arg(keyboard.problem());
    return QStringLiteral("Сеанс Wayland: %1; гарячу клавішу призначає робочий стіл — команда «lampstride --toggle»")
        .arg(typing);
}

ClipboardService& ClipboardService::shared()
{
    return lifelong<ClipboardService>(lifelong<QtPasteboard>(QGuiApplication::clipboard(), selectionReader()));
}

AccessibilityManager& AccessibilityManager::shared()
{
    return lifelong<AccessibilityManager>(syntheticInput(), QtLogSink::shared());
}

InsertionService& InsertionService::shared()
{
    return lifelong<InsertionService>(InsertionService::Services{ClipboardService::shared(), AccessibilityManager::shared(),
                                                                windowSystem(), syntheticInput(), QtScheduler::shared(),
                                                                QtLogSink::shared()});
}

X11KeystrokeHold& X11KeystrokeHold::shared()
{
    return lifelong<X11KeystrokeHold>(X11Connection::shared(), QtScheduler::shared());
}

GlobalHotkeyManager& GlobalHotkeyManager::shared()
{
    static GlobalShortcuts* shortcuts = new GlobalShortcuts(keyGrabber(), IniSettingsStore::standard());
    static GlobalHotkeyManager* manager = [] {
        auto* created = new GlobalHotkeyManager(*shortcuts, QtLogSink::shared());
        created->setDesktopName([] { return ShortcutValidator::desktopName(X11Connection::shared().windowManagerName()); });
        return created;
    }();
    return *manager;
}
