/*
 * Checks a search history that loads a list of queries from the settings, puts each recorded query
 * at its front and saves the list again. The tests seed a RecordingSettingsStore under the
 * history's key before building the SearchHistoryStore on it. They then compare recent() with the
 * saved value, and the length of writes shows whether a call saved anything.
 */
#include "RecordingSettingsStore.h"
#include "SearchHistoryStore.h"

#include <gtest/gtest.h>

namespace {

// Index 0 is the newest entry when this list is used as a history, so numbered(100) has "запит 99"
// as its oldest.
QStringList numbered(int count, const char* prefix = "запит ")
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QString::fromUtf8(prefix) + QString::number(i));
    return list;
}

}  // namespace

TEST(SearchHistoryStore, Record)
{
    struct Case {
        const char* what;
        QStringList before;
        QString query;
        QStringList after;
        bool writes;
    };
    // A repeated query is removed from its old place and the new spelling goes to the front: "ІВ
    // 3:16" replaces "Ів 3:16" between "a" and "b", which keep their order.
    const Case cases[] = {
        {"trimmed, at the front", {"любов"}, "  ів 3:16 \n", {"ів 3:16", "любов"}, true},
        {"case-insensitive duplicate moves", {"a", "Ів 3:16", "b"}, "ІВ 3:16", {"ІВ 3:16", "a", "b"}, true},
        {"already first: same list, still written", {"любов", "віра"}, "любов", {"любов", "віра"}, true},
        {"blank changes nothing", {"любов"}, " \n\t", {"любов"}, false},
        {"empty changes nothing", {"любов"}, "", {"любов"}, false},
        {"Ukrainian capitals fold", {"Єремії 3:22"}, "єремії 3:22", {"єремії 3:22"}, true},
    };
    for (const Case& c : cases) {
        RecordingSettingsStore settings({{SearchHistoryStore::key, c.before}});
        SearchHistoryStore store(settings);
        store.record(c.query);
        EXPECT_EQ(store.recent(), c.after) << c.what;
        // Seeding is not counted as a write, so one entry means that record() saved exactly once.
        EXPECT_EQ(settings.writes.size(), c.writes ? 1 : 0) << c.what;
        if (c.writes) {
            EXPECT_EQ(settings.stringListValue(SearchHistoryStore::key), c.after) << c.what;
        }
    }
}

TEST(SearchHistoryStore, KeepsAtMost100)
{
    RecordingSettingsStore settings({{SearchHistoryStore::key, numbered(100)}});
    SearchHistoryStore store(settings);
    store.record("новий");
    EXPECT_EQ(store.recent().size(), 100);
    EXPECT_EQ(store.recent().first(), "новий");
    // The new query makes 101 entries, so the oldest, "запит 99", drops off.
    EXPECT_EQ(store.recent().last(), "запит 98");

    store.record("запит 50");
    EXPECT_EQ(store.recent().size(), 100);
    EXPECT_EQ(store.recent()[0], "запит 50");
    EXPECT_EQ(store.recent().last(), "запит 98") << "a known query drops nothing";
}

TEST(SearchHistoryStore, LongerStoredListsLoadWholeAndShrinkOnRecord)
{
    // The limit of 100 applies when recording, not when loading: 150 entries stay readable until
    // the next query cuts the list.
    RecordingSettingsStore settings({{SearchHistoryStore::key, numbered(150)}});
    SearchHistoryStore store(settings);
    EXPECT_EQ(store.recent().size(), 150);
    EXPECT_TRUE(settings.writes.isEmpty());
    store.record("ще один");
    EXPECT_EQ(store.recent().size(), 100);
    EXPECT_EQ(settings.stringListValue(SearchHistoryStore::key)->size(), 100);
}

TEST(SearchHistoryStore, MalformedStoredValueIsAnEmptyHistory)
{
    // A list with one item that is not a string is rejected whole; "a" is not rescued from the
    // second value.
    const QVariant bad[] = {QVariant(42), QVariant(QVariantList{"a", 3}), QVariant(true)};
    for (const QVariant& value : bad) {
        RecordingSettingsStore settings({{SearchHistoryStore::key, value}});
        EXPECT_TRUE(SearchHistoryStore(settings).recent().isEmpty()) << qPrintable(value.toString());
    }
}
