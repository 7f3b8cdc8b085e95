// The shared instances of the desktop program, built over the real Linux platform:
// the X11 connection, the settings file, Qt's main loop and log.

#include "AccessibilityManager.h"
#include "ClipboardService.h"
#include "GlobalHotkeyManager.h"
#include "GlobalShortcuts.h"
#include "InsertionService.h"
#include "Qt/IniSettingsStore.h"
#include "Qt/QtPasteboard.h"
#include "Qt/QtLogSink.h"
#include "Qt/QtScheduler.h"
#include "ShortcutValidator.h"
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

X11SyntheticInput& syntheticInput()
{
    return lifelong<X11SyntheticInput>(X11Connection::shared(), QtScheduler::shared());
}

X11SelectionReader& selectionReader()
{
    return lifelong<X11SelectionReader>();
}

X11WindowSystem& windowSystem()
{
    return lifelong<X11WindowSystem>(X11Connection::shared());
}

}  // namespace

ClipboardService& ClipboardService::shared()
{
    return lifelong<ClipboardService>(lifelong<QtPasteboard>(QGuiApplication::clipboard(), &selectionReader()));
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
    static X11KeyGrabber* grabber = [] {
        auto* keys = new X11KeyGrabber(X11Connection::shared());
        // Keys typed after the shortcut wait from its press on; a press that opened
        // nothing lets them go.
        keys->onArmed = [](xcb_keycode_t key) { X11KeystrokeHold::shared().begin(key); };
        keys->afterReleased = [] { X11KeystrokeHold::shared().releaseUnclaimed(); };
        return keys;
    }();
    static GlobalShortcuts* shortcuts = new GlobalShortcuts(*grabber, IniSettingsStore::standard());
    static GlobalHotkeyManager* manager = [] {
        auto* created = new GlobalHotkeyManager(*shortcuts, QtLogSink::shared());
        created->setDesktopName([] { return ShortcutValidator::desktopName(X11Connection::shared().windowManagerName()); });
        return created;
    }();
    return *manager;
}
