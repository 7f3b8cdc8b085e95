// The shared instances of the desktop program, built over the real Linux platform of
// the session (X11 through its own connection, or Wayland), the settings file, Qt's
// main loop and log.

#include "TypingPermission.h"
#include "BibleDatabase.h"
#include "BibleSearchService.h"
#include "ClipboardService.h"
#include "InsertionPreferences.h"
#include "SearchHistoryStore.h"
#include "Desktop/ConsentedDesktopBinding.h"
#include "Desktop/GnomeCustomKeybinding.h"
#include "Desktop/KdeGlobalAccel.h"
#include "Desktop/ReducedMotion.h"
#include "GlobalHotkeyManager.h"
#include "GlobalShortcuts.h"
#include "InsertionService.h"
#include "Qt/IniSettingsStore.h"
#include "Qt/QtPasteboard.h"
#include "Qt/QtLogSink.h"
#include "Qt/QtScheduler.h"
#include "PlatformServices.h"
#include "Portal/PortalGlobalShortcuts.h"
#include "Portal/PortalRemoteDesktop.h"
#include "Session.h"
#include "ShortcutValidator.h"
#include "Wayland/WaylandDataControlPasteboard.h"
#include "Wayland/WaylandVirtualKeyboard.h"
#include "Wayland/WaylandWindowSystem.h"
#include "X11/X11Connection.h"
#include "X11/X11KeyGrabber.h"
#include "X11/X11KeystrokeHold.h"
#include "X11/X11SelectionReader.h"
#include "X11/X11SyntheticInput.h"
#include "X11/X11WindowSystem.h"

#include <QCoreApplication>
#include <QDBusConnection>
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

// On Wayland: the compositor's virtual keyboard where it offers one (wlroots), else
// the RemoteDesktop portal (GNOME, KDE), whose permission a stored restore token
// resumes at the start; without either, nothing types and the verse stays on the
// clipboard.
SyntheticInput& syntheticInput()
{
    if (!onWayland())
        return lifelong<X11SyntheticInput>(X11Connection::shared(), QtScheduler::shared());
    static SyntheticInput* chosen = []() -> SyntheticInput* {
        auto& keyboard = lifelong<WaylandVirtualKeyboard>();
        const std::optional<uint> version = PortalRemoteDesktop::offeredVersion(QDBusConnection::sessionBus());
        if (keyboard.isAvailable() || !version)
            return &keyboard;
        auto* portal = new PortalRemoteDesktop(QDBusConnection::sessionBus(), *version, IniSettingsStore::standard(),
                                               QtLogSink::shared());
        // A stored token resumes an earlier yes without a dialog; without one the
        // dialog waits until the user asks (the tour) or inserts for the first time.
        if (portal->remembersPermission() && IniSettingsStore::standard().contains(PortalRemoteDesktop::restoreTokenKey))
            portal->start();
        return portal;
    }();
    return *chosen;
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

// The command GNOME runs at each press: this program, wherever it is installed.
QString toggleCommand()
{
    QString path = QCoreApplication::applicationFilePath();
    path.replace(u'\'', QLatin1String("'\\''"));
    return QStringLiteral("'%1' --toggle").arg(path);
}

// On Wayland the desktop binds the shortcut: through its own settings once the user
// agreed (KDE's shortcut service, GNOME's custom shortcuts), else by the user's hand.
ConsentedDesktopBinding& desktopBinding()
{
    static ConsentedDesktopBinding* binding = [] {
        const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
        if (desktop.contains(QLatin1String("KDE"), Qt::CaseInsensitive)
            && KdeGlobalAccel::isOffered(QDBusConnection::sessionBus()))
            return new ConsentedDesktopBinding(std::make_unique<KdeGlobalAccel>(QDBusConnection::sessionBus()),
                                               QStringLiteral("KDE"), IniSettingsStore::standard());
        if (desktop.contains(QLatin1String("GNOME"), Qt::CaseInsensitive) && GnomeCustomKeybinding::isOffered())
            return new ConsentedDesktopBinding(std::make_unique<GnomeCustomKeybinding>(toggleCommand()),
                                               QStringLiteral("GNOME"), IniSettingsStore::standard());
        return new ConsentedDesktopBinding(nullptr, QString(), IniSettingsStore::standard());
    }();
    return *binding;
}

KeyGrabber& keyGrabber()
{
    if (onWayland())
        return desktopBinding();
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

// On Wayland the clipboard through data-control where the compositor offers it: it is
// read and given back without the focus. Elsewhere Qt's clipboard.
Pasteboard& pasteboard()
{
    if (onWayland()) {
        auto& dataControl = lifelong<WaylandDataControlPasteboard>();
        if (dataControl.isAvailable())
            return dataControl;
    }
    // On Wayland without data-control (GNOME) the clipboard takes a write only from the
    // focused window: what an insertion gives back is handed over, not written again.
    return lifelong<QtPasteboard>(QGuiApplication::clipboard(), selectionReader(), !onWayland());
}

// Asked of the portal once: the start asks it twice (to bind, and to say so).
bool globalShortcutsPortalOffered()
{
    static const bool offered = PortalGlobalShortcuts::isOffered(QDBusConnection::sessionBus());
    return offered;
}

}  // namespace

bool permissionCanBeAsked()
{
    return syntheticInput().asksPermission();
}

bool permissionIsRemembered()
{
    return !onWayland() || syntheticInput().remembersPermission();
}

bool animationsReduced()
{
    return ReducedMotion::animationsReduced(qEnvironmentVariable("XDG_CURRENT_DESKTOP"), []() -> std::optional<QByteArray> {
        return onWayland() ? std::nullopt : X11Connection::shared().xsettings();
    });
}

std::optional<QString> desktopBindingAdvice(QKeyCombination shortcut)
{
    if (!onWayland())
        return std::nullopt;
    const QString keys = GlobalShortcuts::displayText(shortcut);
    if (desktopBinding().binds())
        return QStringLiteral("%1 відкриває пошук (комбінацію прив’язано в налаштуваннях %2)").arg(keys, desktopBinding().desktopName());
    if (desktopBinding().isOffered())
        return QStringLiteral("пошук відкриває команда «lampstride --toggle», якій %2 ще не призначив %1 — "
                              "натисніть «Призначити в %2» у налаштуваннях Lampstride (lampstride --settings), "
                              "і Lampstride запише її в налаштування клавіатури %2").arg(keys, desktopBinding().desktopName());
    if (globalShortcutsPortalOffered())
        return QStringLiteral("%1 просимо прив’язати через портал GlobalShortcuts (відповідь — нижче); "
                              "інакше призначте %1 команді «lampstride --toggle»").arg(keys);
    const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    const QString where = desktop.contains(QLatin1String("GNOME"), Qt::CaseInsensitive)
        ? QStringLiteral("Параметри → Клавіатура → Комбінації клавіш → Власні комбінації")
        : desktop.contains(QLatin1String("KDE"), Qt::CaseInsensitive)
        ? QStringLiteral("Системні параметри → Скорочення → Додати нове → Команда")
        : QStringLiteral("налаштуваннях композитора (sway: bindsym Mod1+space exec lampstride --toggle)");
    return QStringLiteral("пошук відкриває команда «lampstride --toggle» — призначте їй %1 у %2").arg(keys, where);
}

void bindDesktopShortcut(GlobalHotkeyManager& hotkey)
{
    if (!onWayland())
        return;
    hotkey.setDesktopBinding({
        []() -> std::optional<QString> {
            return desktopBinding().isOffered() ? std::optional(desktopBinding().desktopName()) : std::nullopt;
        },
        [] {
            desktopBinding().agree();
            QtLogSink::shared().log(QStringLiteral("hotkey"), LogSink::Level::Default,
                                    QStringLiteral("Користувач дозволив прив’язати гарячу клавішу в налаштуваннях %1")
                                        .arg(desktopBinding().desktopName()));
        },
    });
    // The desktop's own way comes first: KDE's portal only opens its settings.
    if (!desktopBinding().desktopName().isEmpty() || !globalShortcutsPortalOffered())
        return;
    const std::optional<QKeyCombination> shortcut = hotkey.shortcuts().shortcut(GlobalHotkeyManager::shortcutName);
    if (!shortcut)
        return;
    static auto* portal = new PortalGlobalShortcuts(QDBusConnection::sessionBus(), QtLogSink::shared());
    portal->onActivated = [&hotkey](const QString&) { hotkey.shortcutActivated(); };
    portal->bind(GlobalHotkeyManager::shortcutName, QStringLiteral("Відкрити або сховати пошук Lampstride"),
                 PortalGlobalShortcuts::triggerOf(*shortcut), [](bool bound, const QString& text) {
        QtLogSink::shared().log(QStringLiteral("hotkey"), bound ? LogSink::Level::Default : LogSink::Level::Error,
                                bound ? QStringLiteral("Портал GlobalShortcuts: пошук відкриває %1").arg(text)
                                      : QStringLiteral("Портал GlobalShortcuts: %1 — лишається «lampstride --toggle»").arg(text));
    });
}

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
    const QString typing = syntheticInput().description();
    const QString clipboard = pasteboard().description();
    const QString shortcut = desktopBinding().binds()
        ? QStringLiteral("гаряча клавіша — у налаштуваннях клавіатури %1 (з вашого дозволу)").arg(desktopBinding().desktopName())
        : QStringLiteral("гарячу клавішу призначає робочий стіл — команда «lampstride --toggle»");
    return QStringLiteral("Сеанс Wayland: %1; %2; %3").arg(typing, clipboard, shortcut);
}

// ---- the program's data: its verse database and search, and what the user keeps

BibleDatabase* BibleDatabase::shared()
{
    // Empty until the translation in use is opened into it (TranslationService).
    return &lifelong<BibleDatabase>();
}

BibleSearchService& BibleSearchService::shared()
{
    return lifelong<BibleSearchService>(BibleDatabase::shared());
}

InsertionPreferences& InsertionPreferences::shared()
{
    return lifelong<InsertionPreferences>(IniSettingsStore::standard());
}

SearchHistoryStore& SearchHistoryStore::shared()
{
    return lifelong<SearchHistoryStore>(IniSettingsStore::standard());
}

// ---- the platform's services

ClipboardService& ClipboardService::shared()
{
    return lifelong<ClipboardService>(pasteboard());
}

TypingPermission& TypingPermission::shared()
{
    return lifelong<TypingPermission>(syntheticInput(), QtLogSink::shared());
}

InsertionService& InsertionService::shared()
{
    return lifelong<InsertionService>(InsertionService::Services{ClipboardService::shared(), TypingPermission::shared(),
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
