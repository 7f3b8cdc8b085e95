// The shared instances of the desktop program, built over the session's back ends
// (DesktopSession), the settings file, Qt's main loop and log.

#include "Shared.h"

#include "BibleDatabase.h"
#include "BibleSearchService.h"
#include "ClipboardService.h"
#include "DesktopSession.h"
#include "GlobalHotkeyManager.h"
#include "GlobalShortcuts.h"
#include "InsertionPreferences.h"
#include "InsertionService.h"
#include "Lifelong.h"
#include "Qt/IniSettingsStore.h"
#include "Qt/QtLogSink.h"
#include "Qt/QtScheduler.h"
#include "SearchHistoryStore.h"
#include "TypingPermission.h"

// ---- the program's data: its verse database and search, and what the user keeps

BibleDatabase* Shared::database()
{
    // Empty until the translation in use is opened into it (TranslationService).
    return &lifelong<BibleDatabase>();
}

BibleSearchService& Shared::search()
{
    return lifelong<BibleSearchService>(Shared::database());
}

InsertionPreferences& Shared::preferences()
{
    return lifelong<InsertionPreferences>(IniSettingsStore::standard());
}

SearchHistoryStore& Shared::history()
{
    return lifelong<SearchHistoryStore>(IniSettingsStore::standard());
}

// ---- the platform's services

ClipboardService& Shared::clipboard()
{
    return lifelong<ClipboardService>(DesktopSession::current().pasteboard());
}

TypingPermission& Shared::typingPermission()
{
    return lifelong<InputTypingPermission>(DesktopSession::current().syntheticInput(), QtLogSink::shared());
}

InsertionService& Shared::insertion()
{
    return lifelong<InsertionService>(InsertionService::Services{Shared::clipboard(), Shared::typingPermission(),
                                                                DesktopSession::current().windowSystem(),
                                                                DesktopSession::current().syntheticInput(), QtScheduler::shared(),
                                                                QtLogSink::shared()});
}

GlobalHotkeyManager& Shared::hotkey()
{
    static GlobalShortcuts* shortcuts = new GlobalShortcuts(DesktopSession::current().keyGrabber(), IniSettingsStore::standard());
    static GlobalHotkeyManager* manager = [] {
        auto* created = new GlobalHotkeyManager(*shortcuts, QtLogSink::shared());
        created->setDesktopName([] { return DesktopSession::current().desktopName(); });
        return created;
    }();
    return *manager;
}
