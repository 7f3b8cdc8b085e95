/*
 * Wires a real SearchPanelController and its window for timing inside the benchmark. The caller's
 * search, database and optional runner are passed on as plain pointers and stay the caller's;
 * history and preferences share one in-memory store.
 */
#pragma once

#include "ClipboardService.h"
#include "InsertionPreferences.h"
#include "MemorySettingsStore.h"
#include "Qt/QtLogSink.h"
#include "Qt/QtScheduler.h"
#include "QuickPanelWindow.h"
#include "SearchHistoryStore.h"
#include "SearchPanelController.h"
#include "Shared.h"
#include "X11/X11Connection.h"
#include "X11/X11WindowSystem.h"

// The panel drawn in the measuring program's own process over a given search, with
// settings in memory and an insertion that goes nowhere.
struct BenchPanel {
    BenchPanel(BibleSearchService& search, BibleDatabase* database, SearchRunner* runner = nullptr)
        : controller(SearchPanelServices{&search, database, &history, &preferences, &Shared::clipboard(), runner},
                     SearchPanelController::Services{windows, QtScheduler::shared(), QtLogSink::shared(), preferences,
                                                     [this](SearchPanelController& owner) {
                                                         // The window goes to the controller through the
                                                         // returned pointer; quick keeps only a plain pointer
                                                         // to it. The lambda captures this, so the struct
                                                         // must stay at its address.
                                                         auto window = std::make_unique<QuickPanelWindow>(owner, nullptr, false);
                                                         quick = window.get();
                                                         return window;
                                                     },
                                                     nowhere, [](const QString&) { return false; }, nullptr})
    {
    }

    // An insertion that goes nowhere.
    struct Nowhere : TextInsertion {
        // Reports each insertion as started, though no text is sent.
        Outcome insert(const QString&, const std::optional<AppWindow>&) override { return Outcome::Going; }
        bool isUnderway() const override { return false; }
    } nowhere;
    MemorySettingsStore settings;
    SearchHistoryStore history{settings};
    InsertionPreferences preferences{settings};
    X11WindowSystem windows{X11Connection::shared()};
    // Null until the controller calls the window factory.
    QuickPanelWindow* quick = nullptr;
    // Declared last: members are built in declaration order, so everything it is handed already
    // exists, and it is destroyed first.
    SearchPanelController controller;
};
