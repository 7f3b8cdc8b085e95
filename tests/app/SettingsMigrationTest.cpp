/*
 * Checks that legacy settings are copied once, without overwriting what the current store holds,
 * and that the start-up steps run in a fixed order. The migration tests pass in-memory stores to
 * SettingsMigration::run and read the current store back; a marker key there goes with a finished
 * copy. The launch test gives LaunchSequence lambdas that append their names to one shared list,
 * so the list records the order of the calls.
 */
#include "LaunchSequence.h"
#include "QtPrinters.h"
#include "RecordingSettingsStore.h"
#include "SettingsMigration.h"

#include <gtest/gtest.h>

namespace {

const QString appId = QStringLiteral("com.lampstride.Lampstride");
const QString marker = QStringLiteral("com.lampstride.migratedLegacyDefaults");

}  // namespace

TEST(SettingsMigration, CopiesWhatTheCurrentStoreLacksOnce)
{
    // The legacy value of includeVerseNumbers is true and the current one false. They must differ,
    // or the test could not tell which of the two won.
    MemorySettingsStore legacy({{"com.lampstride.formatKind", "textOnly"},
                                {"com.lampstride.searchHistory", QStringList{"ів 3:16", "любов"}},
                                {"com.lampstride.onboardingVersionSeen", 1},
                                {"com.lampstride.shortcut.toggleSearchPanel", "Ctrl+Alt+L"},
                                {"com.lampstride.includeVerseNumbers", true}});
    RecordingSettingsStore store({{"com.lampstride.includeVerseNumbers", false}});
    SettingsMigration::run(store, appId, &legacy);
    EXPECT_EQ(store.stringValue("com.lampstride.formatKind"), QString("textOnly"));
    EXPECT_EQ(store.stringListValue("com.lampstride.searchHistory"), (QStringList{"ів 3:16", "любов"}));
    EXPECT_EQ(store.integerValue("com.lampstride.onboardingVersionSeen"), 1);
    EXPECT_EQ(store.stringValue("com.lampstride.shortcut.toggleSearchPanel"), QString("Ctrl+Alt+L"));
    EXPECT_EQ(store.boolValue("com.lampstride.includeVerseNumbers"), false) << "a current value stays";
    EXPECT_EQ(store.boolValue(marker), true);
    EXPECT_EQ(legacy.keys().size(), 5) << "the legacy store is left as it was";

    // The current store lacks this key, so a run that did not know of the first one would copy it.
    legacy.setRaw("com.lampstride.customTemplate", "{verse}");
    store.writes.clear();
    SettingsMigration::run(store, appId, &legacy);
    EXPECT_TRUE(store.writes.isEmpty()) << "a second start copies nothing";
    EXPECT_FALSE(store.contains("com.lampstride.customTemplate"));
}

TEST(SettingsMigration, WhenThereIsNothingToDo)
{
    MemorySettingsStore legacy({{"com.lampstride.formatKind", "textOnly"}});
    struct Case {
        const char* what;
        std::optional<QString> id;
        const SettingsStore* legacyStore;
        QStringList expectedKeys;
    };
    // A missing legacy store still gets the marker. The first two cases write nothing at all,
    // although their legacy store holds a key that could be copied.
    const Case cases[] = {
        {"no application id", std::nullopt, &legacy, {}},
        {"the id is the legacy name", QStringLiteral("Lampstride"), &legacy, {}},
        {"no legacy store", appId, nullptr, {marker}},
    };
    for (const Case& c : cases) {
        MemorySettingsStore store;
        SettingsMigration::run(store, c.id, c.legacyStore);
        EXPECT_EQ(store.keys(), c.expectedKeys) << c.what;
    }
}

TEST(LaunchSequence, TheTourOnFirstStartThePermissionQuestionLater)
{
    // Hotkey and panel come first either way; the answer of the third lambda then picks tour or
    // permission, not both.
    for (const bool firstStart : {true, false}) {
        QStringList steps;
        LaunchSequence{
            [&] { steps << "hotkey"; },
            [&] { steps << "panel"; },
            [&] { return firstStart; },
            [&] { steps << "tour"; },
            [&] { steps << "permission"; },
        }.run();
        const QStringList expected = firstStart ? QStringList{"hotkey", "panel", "tour"}
                                                : QStringList{"hotkey", "panel", "permission"};
        EXPECT_EQ(steps, expected) << "the shortcut works before the tour opens";
    }
}
