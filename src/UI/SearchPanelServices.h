#pragma once

class BibleDatabase;
class BibleSearchService;
class ClipboardService;
class InsertionPreferences;
class LogSink;
class SearchHistoryStore;
class SearchRunner;

// What the panel's model works with. Any may be null: a null database opens no
// chapter, a null clipboard copies nothing.
struct SearchPanelServices {
    BibleSearchService* search = nullptr;
    BibleDatabase* database = nullptr;
    SearchHistoryStore* history = nullptr;
    InsertionPreferences* preferences = nullptr;
    ClipboardService* clipboard = nullptr;
    // Null: every search runs at once, on the caller's thread.
    SearchRunner* runner = nullptr;
    // Where a database failure's cause is written; null: nowhere.
    LogSink* log = nullptr;
};
