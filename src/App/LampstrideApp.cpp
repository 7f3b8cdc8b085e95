#include "LampstrideApp.h"

#include "LaunchSequence.h"

#include "Shared.h"
#include "TypingPermission.h"
#include "DesktopSession.h"
#include "TranslationService.h"
#include "TranslationsViewModel.h"
#include "GlobalHotkeyManager.h"
#include "InsertionPreferences.h"
#include "LaunchAtLogin.h"
#include "OnboardingController.h"
#include "Qt/IniSettingsStore.h"
#include "Qt/QtLogSink.h"
#include "SearchPanelController.h"
#include "SettingsMigration.h"
#include "SettingsWindow.h"
#include "TrayMenu.h"
#include "DesktopRecorder.h"

#include <QApplication>
#include <QFileInfo>


LampstrideApp::LampstrideApp()
{
    // Before anything reads a preference: the one-time copy from an older version.
    const QString legacyPath = QFileInfo(IniSettingsStore::standard().fileName()).absolutePath()
        + QStringLiteral("/") + SettingsMigration::legacyDomain + QStringLiteral(".ini");
    std::unique_ptr<IniSettingsStore> legacy =
        QFileInfo::exists(legacyPath) ? IniSettingsStore::atPath(legacyPath) : nullptr;
    SettingsMigration::run(IniSettingsStore::standard(), applicationId, legacy.get());
    // Before anything searches: the translation chosen (or the default one).
    Shared::translation().openStored();

    m_settings = std::make_unique<SettingsWindow>([] {
        return SettingsViewModel::Services{
            Shared::preferences(),
            Shared::hotkey(),
            desktopRecorderServices(),
            LaunchAtLogin::autostartEntry(),
            [] { Shared::onboarding().show(); },
            &Shared::translationsView(),
            QApplication::applicationVersion(),
            [] { return IniSettingsStore::standard().saveProblem(); },
        };
    });
}

LampstrideApp::~LampstrideApp() = default;

void LampstrideApp::launch()
{
    GlobalHotkeyManager& hotkey = Shared::hotkey();
    SearchPanelController& panel = Shared::panel();
    hotkey.setPanel(&panel);
    hotkey.setInterceptor([] { return Shared::onboarding().interceptHotkey(); });

    // The tray menu, before the sequence (it exists as soon as the program does).
    m_tray = std::make_unique<TrayMenu>(hotkey, TrayMenu::Actions{
                                                    [&panel] { panel.show(); },
                                                    [] { Shared::onboarding().show(); },
                                                    [this] { openSettings(); },
                                                    [] { QApplication::quit(); },
                                                });

    QtLogSink::shared().log(QStringLiteral("app"), LogSink::Level::Default, DesktopSession::current().description());

    LaunchSequence{
        [&hotkey] {
            hotkey.start();
            DesktopSession::current().bindShortcut(hotkey);
        },
        [&panel, &hotkey] {
            panel.preload();
            // Ready: the shortcut holds and the panel waits, built.
            if (const auto shortcut = hotkey.shortcuts().shortcut(GlobalHotkeyManager::shortcutName);
                shortcut && hotkey.registration() == GlobalShortcuts::Registration::Active) {
                QtLogSink::shared().log(QStringLiteral("hotkey"), LogSink::Level::Default,
                                        tr("Lampstride готовий: %1")
                                            .arg(DesktopSession::current().shortcutAdvice(*shortcut).value_or(
                                                tr("%1 відкриває пошук").arg(GlobalShortcuts::displayText(*shortcut)))));
            }
        },
        [] { return OnboardingController::shouldShowOnLaunch(IniSettingsStore::standard()); },
        [] { Shared::onboarding().show(); },
        // On X11 the question is only whether XTest is there; a missing one is logged.
        [] { Shared::typingPermission().promptForAccess(); },
    }.run();
    reportMissingTray(hotkey);
}

void LampstrideApp::reportMissingTray(GlobalHotkeyManager& hotkey)
{
    if (m_tray->isShown())
        return;
    // Where the program can be reached instead, as things stand after the start.
    const std::optional<QKeyCombination> shortcut = hotkey.shortcuts().shortcut(GlobalHotkeyManager::shortcutName);
    const QString search = shortcut && hotkey.registration() == GlobalShortcuts::Registration::Active
        ? DesktopSession::current().shortcutAdvice(*shortcut).value_or(tr("пошук відкриває %1").arg(GlobalShortcuts::displayText(*shortcut)))
        : tr("гаряча клавіша не працює");
    QtLogSink::shared().log(QStringLiteral("app"), LogSink::Level::Error,
                            tr("Системного лотка немає — значка й меню не буде; %1, налаштування: "
                                           "lampstride --settings").arg(search));
}

void LampstrideApp::handleRequest(const QString& request)
{
    // "command [activation token]"
    const QString command = request.section(u' ', 0, 0);
    const QString token = request.section(u' ', 1, 1);
    // A window shown for this request may take the focus with the token the desktop
    // gave the start that sent it (Qt's Wayland activation reads it from here).
    if (!token.isEmpty()) {
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
        QtLogSink::shared().log(QStringLiteral("panel"), LogSink::Level::Default,
                                tr("Запит «%1» з токеном активації від робочого столу").arg(command));
    }
    if (command == QLatin1String("settings"))
        openSettings();
    else if (command == QLatin1String("toggle"))
        Shared::hotkey().shortcutActivated();
    else
        Shared::panel().show();
}

void LampstrideApp::openSettings()
{
    m_settings->open();
}
