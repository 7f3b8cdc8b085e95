// The program's tour: its controller over the real window, the settings file, the
// session and the shared services.

#include "Shared.h"

#include "TypingPermission.h"
#include "DesktopSession.h"
#include "SyntheticInput.h"
#include "TranslationsViewModel.h"
#include "DesktopRecorder.h"
#include "GlobalHotkeyManager.h"
#include "LaunchAtLogin.h"
#include "OnboardingController.h"
#include "QuickOnboardingWindow.h"
#include "Qt/IniSettingsStore.h"
#include "Qt/QtScheduler.h"
#include "SearchPanelController.h"

#include <QSystemTrayIcon>

// The first call builds the controller with the services it needs, and later calls return the same
// object. Two lambdas put off the rest: one reaches for the panel when it has text to show, the
// other makes the window when the controller asks for it.
OnboardingController& Shared::onboarding()
{
    // The panel is looked up inside the lambda because its own services call back into
    // onboarding(). Building each while the other is still being initialised would re-enter a
    // static initialiser.
    static OnboardingController* controller = new OnboardingController(OnboardingController::Services{
        OnboardingModel::Services{
            QtScheduler::shared(),
            Shared::typingPermission(),
            Shared::hotkey(),
            LaunchAtLogin::autostartEntry(),
            [](const std::optional<QString>& typing) { Shared::panel().show(typing); },
        },
        IniSettingsStore::standard(),
        [](OnboardingModel& model, OnboardingController& owner) -> std::unique_ptr<OnboardingWindow> {
            // Session and tray answers are taken each time a window is made, not when the
            // controller is built.
            DesktopSession& session = DesktopSession::current();
            // The close callback keeps a reference to the controller, which is never deleted and
            // so outlives the window.
            return std::make_unique<QuickOnboardingWindow>(
                model, [&owner] { owner.windowClosed(); },
                // X11 has no permission dialog to open; the RemoteDesktop portal has one.
                QuickOnboardingWindow::Services{desktopRecorderServices(), &Shared::translationsView(),
                                           QtScheduler::shared(), session.syntheticInput().asksPermission(),
                                           QSystemTrayIcon::isSystemTrayAvailable(), session.permissionIsRemembered(),
                                           session.animationsReduced(), session.kind() == Session::Kind::Wayland,
                                           session.desktopName(), TipDemoTexts::from(Shared::search())});
        },
    });
    return *controller;
}
