/*
 * Checks the text of the tray menu against the state of the global shortcut, and that its items
 * call the right actions. A fake key grabber decides which combinations can be had,
 * GlobalHotkeyManager works on top of it, and TrayMenu shows the outcome as a label, a tab and a
 * key. The tests change the manager and read the menu again, so the menu has to follow changes
 * made after it was built.
 */
#include "Desktop/ConsentedDesktopBinding.h"
#include "FakePlatform.h"
#include "GlobalHotkeyManager.h"
#include "QtPrinters.h"
#include "RecordingSettingsStore.h"
#include "TrayMenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace {

// A menu item's label, and the key written after its tab.
QString labelOf(const QAction* action)
{
    // Text without a tab comes back whole, so this works for items that show no key.
    return action->text().section(u'\t', 0, 0);
}
QString keyOf(const QAction* action)
{
    // Empty when the text has no tab, which is how the tests recognise an item without a key.
    return action->text().section(u'\t', 1);
}

}  // namespace

TEST(TrayMenu, ItemsShortcutsAndActions)
{
    FakeKeyGrabber grabber;
    RecordingSettingsStore store;
    RecordingLogSink log;
    GlobalShortcuts shortcuts(grabber, store);
    GlobalHotkeyManager hotkey(shortcuts, log);
    QStringList done;
    TrayMenu tray(hotkey, {[&] { done << "search"; }, [&] { done << "tour"; }, [&] { done << "settings"; },
                           [&] { done << "quit"; }});

    QStringList items;
    QStringList keys;
    for (QAction* action : tray.menu()->actions()) {
        items << (action->isSeparator() ? "—" : labelOf(action));
        keys << keyOf(action);
        // The key is plain text after the tab, not a QAction shortcut.
        EXPECT_TRUE(action->shortcut().isEmpty()) << "a host would spell it its own way";
    }
    EXPECT_EQ(items, (QStringList{"Відкрити пошук", "—", "Як користуватися…", "Налаштування…", "—", "Вийти"}));
    EXPECT_EQ(keys, (QStringList{"Alt+Space", "", "", "", "", ""})) << "only the global shortcut, which works anywhere";

    hotkey.changeShortcut(std::nullopt);
    EXPECT_TRUE(keyOf(tray.menu()->actions().first()).isEmpty()) << "no shortcut, no key shown";
    hotkey.changeShortcut(QKeyCombination(Qt::MetaModifier | Qt::AltModifier, Qt::Key_B));
    EXPECT_EQ(keyOf(tray.menu()->actions().first()), "Meta+Alt+B") << "spelled as everywhere else";

    // Separators are triggered too, yet six actions must leave just four entries: a separator
    // calls nothing.
    for (QAction* action : tray.menu()->actions())
        action->trigger();
    EXPECT_EQ(done, (QStringList{"search", "tour", "settings", "quit"}));
}

// A combination another program holds is named in the search item, beside the
// stand-in that works instead or as the reason none works.
TEST(TrayMenu, TheSearchItemNamesARefusedCombination)
{
    const QKeyCombination altSpace(Qt::AltModifier, Qt::Key_Space);
    struct Case {
        const char* name;
        QSet<QKeyCombination> taken;
        const char* text;
        const char* key;
        std::optional<QString> unboundIn = std::nullopt;  // the desktop that would bind it on a yes
    };
    const Case cases[] = {
        {"free", {}, "Відкрити пошук", "Alt+Space"},
        {"a stand-in works", {altSpace}, "Відкрити пошук (Alt+Space зайнято іншою програмою)", "Meta+Alt+B"},
        {"nothing works",
         {altSpace, GlobalHotkeyManager::standInShortcuts[0], GlobalHotkeyManager::standInShortcuts[1]},
         "Відкрити пошук (Alt+Space зайнято — гаряча клавіша не працює)", ""},
        {"not bound in the desktop yet", {}, "Відкрити пошук (Alt+Space ще не призначено в GNOME — див. Налаштування)", "",
         QStringLiteral("GNOME")},
    };
    for (const Case& c : cases) {
        FakeKeyGrabber grabber;
        // Set before start(), so the combination is already refused when the manager first tries
        // it.
        grabber.takenElsewhere = c.taken;
        RecordingSettingsStore store;
        RecordingLogSink log;
        GlobalShortcuts shortcuts(grabber, store);
        // Locals are destroyed in reverse order, so this has to be declared ahead of hotkey, which
        // is handed a pointer to it.
        std::optional<ConsentedDesktopBinding> desktop;  // (outlives what asks it)
        GlobalHotkeyManager hotkey(shortcuts, log);
        // Built before start(), so the label checked below can be right only if the menu picks up
        // what start() finds out.
        TrayMenu tray(hotkey, {[] {}, [] {}, [] {}, [] {}});
        if (c.unboundIn)
            hotkey.setDesktopBinding(&desktop.emplace(std::make_unique<FakeKeyGrabber>(), *c.unboundIn, store));
        hotkey.start();
        QAction* search = tray.menu()->actions().first();
        EXPECT_EQ(labelOf(search), c.text) << c.name;
        EXPECT_EQ(keyOf(search), c.key) << c.name;
    }
}

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this must come first;
    // offscreen lets the menu exist without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
