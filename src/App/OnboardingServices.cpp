// The program's tour: its controller over the real window, the settings file, the
// X11 keyboard and the shared services.

#include "TypingPermission.h"
#include "PlatformServices.h"
#include "TranslationsViewModel.h"
#include "DesktopRecorder.h"
#include "GlobalHotkeyManager.h"
#include "LaunchAtLogin.h"
#include "OnboardingController.h"
#include "OnboardingWindow.h"
#include "Qt/IniSettingsStore.h"
#include "Qt/QtScheduler.h"
#include "SearchPanelController.h"
#include "Session.h"

#include <QSystemTrayIcon>

OnboardingController& OnboardingController::shared()
{
    static OnboardingController* controller = new OnboardingController(Services{
        OnboardingModel::Services{
            QtScheduler::shared(),
            [] { return TypingPermission::shared().isTrusted(); },
            [] { TypingPermission::shared().promptForAccess(); },
            [] { TypingPermission::shared().showWhereToGrant(); },
            GlobalHotkeyManager::shared(),
            [] { return LaunchAtLogin::isEnabled(); },
            [](bool enabled) { return LaunchAtLogin::setEnabled(enabled); },
            [](const std::optional<QString>& typing) { SearchPanelController::shared().show(typing); },
        },
        IniSettingsStore::standard(),
        [](OnboardingModel& model, OnboardingController& owner) -> std::unique_ptr<TourWindow> {
            return std::make_unique<OnboardingWindow>(
                model, [&owner] { owner.windowClosed(); },
                // X11 has no permission dialog to open; the RemoteDesktop portal has one.
                OnboardingWindow::Services{desktopRecorderServices(), &TranslationsViewModel::shared(),
                                           QtScheduler::shared(), permissionCanBeAsked(), QSystemTrayIcon::isSystemTrayAvailable(),
                                           permissionIsRemembered(), animationsReduced(),
                                           Session::current() == Session::Kind::Wayland});
        },
    });
    return *controller;
}
