// The search panel of the desktop program: its controller over the real window,
// the X11 keyboard and the shared services.

#include "BackgroundSearch.h"
#include "BibleDatabase.h"
#include "BibleSearchService.h"
#include "ClipboardService.h"
#include "InsertionPreferences.h"
#include "InsertionService.h"
#include "OnboardingController.h"
#include "PlatformServices.h"
#include "Qt/QtLogSink.h"
#include "Qt/QtScheduler.h"
#include "QuickPanelWindow.h"
#include "SearchHistoryStore.h"
#include "SearchPanelController.h"
#include "Wayland/WaylandCentredPlacement.h"
#include "X11/X11Connection.h"

#include <QQuickView>

#include <X11/keysym.h>

#include <algorithm>
#include <memory>

namespace {

// The C and "=" keys by their key codes, whatever the layout makes them type.
PanelKey physicalKey(quint32 scanCode)
{
    X11Connection& x = X11Connection::shared();
    const auto isKey = [&](quint32 keysym) {
        const std::vector<xcb_keycode_t> codes = x.keycodesOrUsPosition(keysym);
        return std::find(codes.begin(), codes.end(), scanCode) != codes.end();
    };
    if (isKey(XK_c))
        return PanelKey::C;
    if (isKey(XK_equal))
        return PanelKey::Equal;
    return PanelKey::Other;
}

}  // namespace

SearchPanelServices SearchPanelServices::shared()
{
    // Typing never waits for the database: the panel's searches run on a thread of their own.
    static BackgroundSearch* background = new BackgroundSearch(&BibleSearchService::shared());
    return {&BibleSearchService::shared(), BibleDatabase::shared(), &SearchHistoryStore::shared(),
            &InsertionPreferences::shared(), &ClipboardService::shared(), background, &QtLogSink::shared()};
}

SearchPanelController& SearchPanelController::shared()
{
    static SearchPanelController* controller = new SearchPanelController(
        SearchPanelServices::shared(),
        Services{
            sharedWindowSystem(),
            QtScheduler::shared(),
            QtLogSink::shared(),
            InsertionPreferences::shared(),
            [](SearchPanelController& owner) -> std::unique_ptr<PanelWindow> {
                auto window = std::make_unique<QuickPanelWindow>(owner, physicalKey, hasCompositing());
                // Centred on GNOME, which would put it in the top-left corner (the
                // placement lives as long as the connection, that is the window).
                QObject::connect(window.get(), &QuickPanelWindow::shown, window.get(),
                                 [placement = std::make_shared<WaylandCentredPlacement>(window->view())] {
                                     placement->windowShown();
                                 });
                return window;
            },
            [](const QString& text, const std::optional<AppWindow>& target) {
                InsertionService::shared().insert(text, target);
            },
            [](const QString& text) { return OnboardingController::shared().consumeInsertion(text); },
            sharedKeystrokeHold(),
        });
    return *controller;
}
