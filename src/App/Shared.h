#pragma once

// The program's shared objects: built here in App, each on first use over the session's
// back ends (DesktopSession), the settings file, Qt's main loop and log, and kept for
// the run. The floors below never reach for them: they are handed down through the
// `Services` structs (the panel's, the tour's, Settings').
class BibleDatabase;
class BibleSearchService;
class ClipboardService;
class GlobalHotkeyManager;
class InsertionPreferences;
class InsertionService;
class OnboardingController;
class SearchHistoryStore;
class SearchPanelController;
struct SearchPanelServices;
class TranslationService;
class TranslationsViewModel;
class TypingPermission;

namespace Shared {

// ---- the program's data (SharedServices.cpp)
// The translation in use: closed until a translation is put in with replaceWith(), and
// never null, so what holds it sees every later choice.
BibleDatabase* database();
BibleSearchService& search();
InsertionPreferences& preferences();
SearchHistoryStore& history();
// The translations installed and the one in use (TranslationServices.cpp).
TranslationService& translation();
TranslationsViewModel& translationsView();

// ---- the platform's services (SharedServices.cpp)
ClipboardService& clipboard();
TypingPermission& typingPermission();
InsertionService& insertion();
GlobalHotkeyManager& hotkey();

// ---- the windows' controllers (PanelServices.cpp, OnboardingServices.cpp)
SearchPanelServices panelServices();
SearchPanelController& panel();
OnboardingController& onboarding();

}  // namespace Shared
