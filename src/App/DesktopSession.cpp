// The two sessions the program runs in, each with the back ends chosen for it: X11
// through the program's own connection to the X server, Wayland through the
// compositor's protocols, the desktop's portals and its own settings.

#include "DesktopSession.h"

#include "Channel.h"
#include "SingleInstance.h"

#include "Desktop/ConsentedDesktopBinding.h"
#include "Desktop/GnomeCustomKeybinding.h"
#include "Desktop/KdeGlobalAccel.h"
#include "Desktop/ReducedMotion.h"
#include "GlobalHotkeyManager.h"
#include "GlobalShortcuts.h"
#include "Lifelong.h"
#include "Portal/PortalGlobalShortcuts.h"
#include "ProgramPath.h"
#include "Portal/PortalRemoteDesktop.h"
#include "Qt/IniSettingsStore.h"
#include "Qt/QtLogSink.h"
#include "Qt/QtPasteboard.h"
#include "Qt/QtScheduler.h"
#include "ShortcutValidator.h"
#include "Wayland/WaylandDataControlPasteboard.h"
#include "Wayland/WaylandKeyboardLayout.h"
#include "Wayland/WaylandVirtualKeyboard.h"
#include "Wayland/WaylandWindowSystem.h"
#include "X11/X11ClipboardRequests.h"
#include "X11/X11Connection.h"
#include "X11/X11KeyGrabber.h"
#include "X11/X11KeyboardLayout.h"
#include "X11/X11KeystrokeHold.h"
#include "X11/X11SelectionReader.h"
#include "X11/X11SyntheticInput.h"
#include "X11/X11WindowSystem.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QGuiApplication>

#include <memory>

namespace {

QString currentDesktop()
{
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP");
}

bool isDesktop(const char* name)
{
    return currentDesktop().contains(QLatin1String(name), Qt::CaseInsensitive);
}

// The X server through the program's own connection: it grabs the shortcut, holds the
// keys typed before the panel shows, types Ctrl+V with XTest and reads another
// program's clipboard itself.
class X11Session final : public DesktopSession {
public:
    X11Session()
    {
        // Qt's text fields ask, at every change of the clipboard, whether it holds text,
        // by naming each of its owner's formats: one round trip to the X server each, so
        // an owner declaring 120,000 formats froze the program for 70 s. Nothing of the
        // program listens for that change (other owners are read through a connection of
        // its own, with deadlines), so the fields are not told.
        QGuiApplication::clipboard()->blockSignals(true);
    }
    Session::Kind kind() const override { return Session::Kind::X11; }
    QString description() override
    {
        return DesktopSession::tr("Сеанс X11: гаряча клавіша, фокус і Ctrl+V через X-сервер (xcb, XTest)");
    }

    SyntheticInput& syntheticInput() override
    {
        return lifelong<X11SyntheticInput>(x(), QtScheduler::shared(), &hold());
    }
    Pasteboard& pasteboard() override
    {
        // Who asks for what the program holds is seen on Qt's connection, which answers.
        return lifelong<QtPasteboard>(QGuiApplication::clipboard(), &lifelong<X11SelectionReader>(), true,
                                      &lifelong<X11ClipboardRequests>(x()));
    }
    WindowSystem& windowSystem() override { return lifelong<X11WindowSystem>(x()); }
    KeyGrabber& keyGrabber() override
    {
        static X11KeyGrabber* grabber = [this] {
            auto* keys = new X11KeyGrabber(x());
            // Keys typed after the shortcut wait from its press on; a press that opened
            // nothing lets them go.
            QObject::connect(keys, &X11KeyGrabber::armed, keys,
                             [this](xcb_keycode_t key, QKeyCombination combination) { hold().begin(key, combination); });
            hold().onShortcutTurn([keys](QKeyCombination combination) { keys->fire(combination); });
            QObject::connect(keys, &X11KeyGrabber::releaseHandled, keys, [this] { hold().releaseUnclaimed(); });
            keys->setReleaseHeld([this] { return hold().takeHeldShortcut(); });
            return keys;
        }();
        return *grabber;
    }
    KeyboardLayout& keyboardLayout() override { return lifelong<X11KeyboardLayout>(x()); }
    KeystrokeHold* keystrokeHold() override { return &hold(); }

    bool hasCompositing() override { return x().hasCompositingManager(); }
    // Nothing to remember: X11 asks no permission to type.
    bool permissionIsRemembered() override { return true; }
    QString desktopName() override { return ShortcutValidator::desktopName(x().windowManagerName()); }

    std::optional<QString> shortcutAdvice(QKeyCombination) override { return std::nullopt; }
    void bindShortcut(GlobalHotkeyManager&) override {}

protected:
    std::optional<QByteArray> xsettings() override { return x().xsettings(); }

private:
    static X11Connection& x() { return X11Connection::shared(); }
    static X11KeystrokeHold& hold() { return lifelong<X11KeystrokeHold>(x(), QtScheduler::shared()); }
};

// A Wayland compositor: typing through its virtual keyboard (wlroots) or the
// RemoteDesktop portal (GNOME, KDE); the clipboard through data-control where it is
// offered; the shortcut bound by the desktop (its own settings, the GlobalShortcuts
// portal, or the user's hand). Nothing here touches X11.
class WaylandSession final : public DesktopSession {
public:
    Session::Kind kind() const override { return Session::Kind::Wayland; }
    QString description() override
    {
        const QString shortcut = binding().binds()
            ? DesktopSession::tr("гаряча клавіша — у налаштуваннях клавіатури %1 (з вашого дозволу)").arg(binding().desktopName())
            : DesktopSession::tr("гарячу клавішу призначає робочий стіл — команда «lampstride --toggle»");
        return DesktopSession::tr("Сеанс Wayland: %1; %2; %3").arg(syntheticInput().description(), pasteboard().description(), shortcut);
    }

    // The compositor's virtual keyboard where it offers one (wlroots), else the
    // RemoteDesktop portal (GNOME, KDE), whose permission a stored restore token resumes
    // at the start; without either, nothing types and the verse stays on the clipboard.
    SyntheticInput& syntheticInput() override
    {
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
    // Data-control where the compositor offers it: the clipboard is read and given back
    // without the focus. Without it (GNOME) Qt's clipboard takes a write only from the
    // focused window: what an insertion gives back is handed over, not written again.
    Pasteboard& pasteboard() override
    {
        auto& dataControl = lifelong<WaylandDataControlPasteboard>();
        if (dataControl.isAvailable())
            return dataControl;
        auto& handingOver = lifelong<QtPasteboard>(QGuiApplication::clipboard(), nullptr, false);
        // Beside the channel's socket, named like it: one note per user and display.
        static const bool noted = [&handingOver] {
            const auto folder = SingleInstance::channelFolder();
            if (!folder)
                return false;
            QString path = QFile::decodeName(Channel::socketPath(QFile::encodeName(folder.value()).toStdString(),
                                                                 qgetenv("WAYLAND_DISPLAY").toStdString(), true)
                                                 .c_str());
            path.replace(QStringLiteral(".socket"), QStringLiteral(".handed-over"));
            handingOver.keepHandOverNote(path);
            return true;
        }();
        Q_UNUSED(noted);
        return handingOver;
    }
    WindowSystem& windowSystem() override { return lifelong<WaylandWindowSystem>(); }
    KeyGrabber& keyGrabber() override { return binding(); }
    KeyboardLayout& keyboardLayout() override { return lifelong<WaylandKeyboardLayout>(); }
    KeystrokeHold* keystrokeHold() override { return nullptr; }

    bool hasCompositing() override { return true; }
    bool permissionIsRemembered() override { return syntheticInput().remembersPermission(); }
    QString desktopName() override { return ShortcutValidator::desktopName(QString()); }

    std::optional<QString> shortcutAdvice(QKeyCombination shortcut) override;
    void bindShortcut(GlobalHotkeyManager& hotkey) override;

protected:
    std::optional<QByteArray> xsettings() override { return std::nullopt; }

private:
    // The command GNOME runs at each press: this program, wherever it is installed.
    static QString toggleCommand()
    {
        return GnomeCustomKeybinding::commandLine(ProgramPath::command(), {QStringLiteral("--toggle")});
    }

    // The desktop binds the shortcut: through its own settings once the user agreed
    // (KDE's shortcut service, GNOME's custom shortcuts), else by the user's hand.
    ConsentedDesktopBinding& binding()
    {
        static ConsentedDesktopBinding* chosen = [] {
            if (isDesktop("KDE") && KdeGlobalAccel::isOffered(QDBusConnection::sessionBus()))
                return new ConsentedDesktopBinding(std::make_unique<KdeGlobalAccel>(QDBusConnection::sessionBus()),
                                                   QStringLiteral("KDE"), IniSettingsStore::standard());
            if (isDesktop("GNOME") && GnomeCustomKeybinding::isOffered())
                return new ConsentedDesktopBinding(std::make_unique<GnomeCustomKeybinding>(toggleCommand()),
                                                   QStringLiteral("GNOME"), IniSettingsStore::standard());
            return new ConsentedDesktopBinding(nullptr, QString(), IniSettingsStore::standard());
        }();
        return *chosen;
    }

    // Asked of the portal once: the start asks it twice (to bind, and to say so).
    static bool globalShortcutsPortalOffered()
    {
        static const bool offered = PortalGlobalShortcuts::isOffered(QDBusConnection::sessionBus());
        return offered;
    }
};

std::optional<QString> WaylandSession::shortcutAdvice(QKeyCombination shortcut)
{
    const QString keys = GlobalShortcuts::displayText(shortcut);
    if (binding().binds())
        return DesktopSession::tr("%1 відкриває пошук (комбінацію прив’язано в налаштуваннях %2)").arg(keys, binding().desktopName());
    if (binding().isOffered())
        return DesktopSession::tr("пошук відкриває команда «lampstride --toggle», якій %2 ще не призначив %1 — "
                              "натисніть «Призначити в %2» у налаштуваннях Lampstride (lampstride --settings), "
                              "і Lampstride запише її в налаштування клавіатури %2").arg(keys, binding().desktopName());
    if (globalShortcutsPortalOffered())
        return DesktopSession::tr("%1 просимо прив’язати через портал GlobalShortcuts (відповідь — нижче); "
                              "інакше призначте %1 команді «lampstride --toggle»").arg(keys);
    const QString where = isDesktop("GNOME") ? DesktopSession::tr("Параметри → Клавіатура → Комбінації клавіш → Власні комбінації")
        : isDesktop("KDE")                   ? DesktopSession::tr("Системні параметри → Скорочення → Додати нове → Команда")
                           : DesktopSession::tr("налаштуваннях композитора (sway: bindsym Mod1+space exec lampstride --toggle)");
    return DesktopSession::tr("пошук відкриває команда «lampstride --toggle» — призначте їй %1 у %2").arg(keys, where);
}

void WaylandSession::bindShortcut(GlobalHotkeyManager& hotkey)
{
    hotkey.setDesktopBinding(&binding());
    // The desktop's own way comes first: KDE's portal only opens its settings.
    if (!binding().desktopName().isEmpty() || !globalShortcutsPortalOffered())
        return;
    const std::optional<QKeyCombination> shortcut = hotkey.shortcuts().shortcut(GlobalHotkeyManager::shortcutName);
    if (!shortcut)
        return;
    static auto* portal = new PortalGlobalShortcuts(QDBusConnection::sessionBus(), QtLogSink::shared());
    QObject::connect(portal, &PortalGlobalShortcuts::pressed, portal, [&hotkey] { hotkey.shortcutActivated(); });
    portal->bind(GlobalHotkeyManager::shortcutName, DesktopSession::tr("Відкрити або сховати пошук Lampstride"),
                 PortalGlobalShortcuts::triggerOf(*shortcut), [](bool bound, const QString& text) {
        QtLogSink::shared().log(QStringLiteral("hotkey"), bound ? LogSink::Level::Default : LogSink::Level::Error,
                                bound ? DesktopSession::tr("Портал GlobalShortcuts: пошук відкриває %1").arg(text)
                                      : DesktopSession::tr("Портал GlobalShortcuts: %1 — лишається «lampstride --toggle»").arg(text));
    });
}

}  // namespace

DesktopSession& DesktopSession::current()
{
    if (Session::current() == Session::Kind::Wayland)
        return lifelong<WaylandSession>();
    return lifelong<X11Session>();
}

bool DesktopSession::animationsReduced()
{
    return ReducedMotion::animationsReduced(currentDesktop(), [this] { return xsettings(); });
}
