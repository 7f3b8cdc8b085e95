// The search panel of the desktop program: its controller over the real window, the
// session's keyboard layout and the shared services.

#include "Shared.h"

#include "BackgroundSearch.h"
#include "BibleDatabase.h"
#include "BibleSearchService.h"
#include "ClipboardService.h"
#include "InsertionPreferences.h"
#include "InsertionService.h"
#include "OnboardingController.h"
#include "DesktopSession.h"
#include "KeyboardLayout.h"
#include "Qt/QtLogSink.h"
#include "Qt/QtScheduler.h"
#include "QuickPanelWindow.h"
#include "SearchHistoryStore.h"
#include "SearchPanelController.h"
#include "Wayland/WaylandCentredPlacement.h"

#include <QQuickView>

#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>
#include <memory>

namespace {

// The C and "=" keys by their key codes, whatever the layout makes them type.
PanelKey physicalKey(quint32 scanCode)
{
    KeyboardLayout& layout = DesktopSession::current().keyboardLayout();
    const auto isKey = [&](quint32 keysym) {
        const std::vector<quint32> codes = layout.keycodesOrUsPosition(keysym);
        return std::find(codes.begin(), codes.end(), scanCode) != codes.end();
    };
    if (isKey(XKB_KEY_c))
        return PanelKey::C;
    if (isKey(XKB_KEY_equal))
        return PanelKey::Equal;
    return PanelKey::Other;
}

}  // namespace

SearchPanelServices Shared::panelServices()
{
    // Typing never waits for the database: the panel's searches run on a thread of their own.
    static BackgroundSearch* background = new BackgroundSearch(&Shared::search());
    return {&Shared::search(), Shared::database(), &Shared::history(),
            &Shared::preferences(), &Shared::clipboard(), background, &QtLogSink::shared()};
}

SearchPanelController& Shared::panel()
{
    static SearchPanelController* controller = new SearchPanelController(
        Shared::panelServices(),
        SearchPanelController::Services{
            DesktopSession::current().windowSystem(),
            QtScheduler::shared(),
            QtLogSink::shared(),
            Shared::preferences(),
            [](SearchPanelController& owner) -> std::unique_ptr<PanelWindow> {
                auto window = std::make_unique<QuickPanelWindow>(owner, physicalKey,
                                                                 DesktopSession::current().hasCompositing());
                // The layout read now, at the start, not when the first key is looked up.
                DesktopSession::current().keyboardLayout().reread();
                // Centred on GNOME, which would put it in the top-left corner (the
                // placement lives as long as the connection, that is the window); a
                // layout the user added since the last showing taken in.
                QObject::connect(window.get(), &QuickPanelWindow::shown, window.get(),
                                 [placement = std::make_shared<WaylandCentredPlacement>(window->view())] {
                                     placement->windowShown();
                                     DesktopSession::current().keyboardLayout().reread();
                                 });
                return window;
            },
            Shared::insertion(),
            [](const QString& text) { return Shared::onboarding().consumeInsertion(text); },
            DesktopSession::current().keystrokeHold(),
        });
    return *controller;
}
