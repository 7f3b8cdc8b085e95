/*
 * Follows a global hotkey from the rules for choosing a combination to the press that shows or
 * hides a panel. GlobalHotkeyManager works through GlobalShortcuts, which reads the chosen
 * combination from the settings and grabs it through a key grabber; here that is a fake whose
 * release() plays the press. For desktops that bind keys themselves, a ConsentedDesktopBinding
 * stands between the two and holds grabs back until bindInDesktop(). Tests prepare the taken keys
 * and stored values before start(), which makes the registration.
 */
#include "Desktop/ConsentedDesktopBinding.h"
#include "CountingPanel.h"
#include "FakePlatform.h"
#include "GlobalHotkeyManager.h"
#include "GlobalShortcuts.h"
#include "RecordingSettingsStore.h"
#include "ShortcutValidator.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

// Takes the flags type, so a single modifier and a joined pair such as Ctrl | Shift both fit.
QKeyCombination combo(Qt::KeyboardModifiers modifiers, Qt::Key key)
{
    return QKeyCombination(modifiers, key);
}

constexpr auto Alt = Qt::AltModifier;
constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Meta = Qt::MetaModifier;
constexpr auto None = Qt::NoModifier;

}  // namespace

TEST(ShortcutValidator, Rules)
{
    // Expected when a key other than a function key has no modifier or only Shift.
    const QString needModifier = "Додайте хоча б одну з клавіш Ctrl, Alt або Meta.";
    // Expected for Alt, with or without Shift, on a letter or digit. Another modifier lifts the
    // rule, so Meta+Alt+A passes.
    const QString altCharacter = "Alt з літерою чи цифрою друкує спецсимвол — оберіть іншу, наприклад із Meta.";
    const QList<QKeyCombination> desktop = {combo(Ctrl, Qt::Key_Space), combo(Ctrl | Shift, Qt::Key_3),
                                           combo(Meta, Qt::Key_Up), combo(Meta, Qt::Key_Space),
                                           combo(Ctrl | Alt, Qt::Key_T), combo(Alt, Qt::Key_F5)};
    // No value means the combination may be used. The desktop's list is matched on the exact
    // modifiers, so Ctrl+Alt+Shift+T passes although Ctrl+Alt+T is held. The keypad flag is the
    // exception: it is ignored, and Ctrl+Space from the keypad still collides. F5 is fine alone or
    // with Shift, yet Alt+F5 is refused because the desktop holds it. The message adds a purpose
    // in brackets for some combinations and otherwise names only the desktop.
    const std::pair<QKeyCombination, std::optional<QString>> cases[] = {
        {combo(Alt, Qt::Key_Space), std::nullopt},
        {combo(Alt, Qt::Key_A), altCharacter},
        {combo(Alt | Shift, Qt::Key_7), altCharacter},
        {combo(Alt, Qt::Key_1), altCharacter},
        {combo(Shift, Qt::Key_A), needModifier},
        {combo(None, Qt::Key_A), needModifier},
        {combo(None, Qt::Key_F5), std::nullopt},
        {combo(Shift, Qt::Key_F5), std::nullopt},
        {combo(Ctrl, Qt::Key_Space), "Цю комбінацію вже використовує Openbox (перемикання мови введення)."},
        {combo(Meta, Qt::Key_Space), "Цю комбінацію вже використовує Openbox (перемикання мови введення)."},
        {combo(Meta, Qt::Key_Up), "Цю комбінацію вже використовує Openbox (розгортання вікна)."},
        {combo(Ctrl | Shift, Qt::Key_3), "Цю комбінацію вже використовує Openbox."},
        {combo(Ctrl | Alt, Qt::Key_T), "Цю комбінацію вже використовує Openbox."},
        {combo(Ctrl | Alt | Shift, Qt::Key_T), std::nullopt},
        {combo(Ctrl | Qt::KeypadModifier, Qt::Key_Space), "Цю комбінацію вже використовує Openbox (перемикання мови введення)."},
        {combo(Ctrl, Qt::Key_A), std::nullopt},
        {combo(Alt, Qt::Key_F5), "Цю комбінацію вже використовує Openbox."},
        {combo(Meta | Alt, Qt::Key_A), std::nullopt},
        {combo(Ctrl | Alt, Qt::Key_Return), std::nullopt},
    };
    for (const auto& [shortcut, expected] : cases)
        EXPECT_EQ(ShortcutValidator::problem(shortcut, desktop, "Openbox"), expected)
            << qPrintable(GlobalShortcuts::displayText(shortcut));
    // Rule 1 comes before the desktop's: Shift+A held by the desktop still asks for a modifier.
    EXPECT_EQ(ShortcutValidator::problem(combo(Shift, Qt::Key_A), {combo(Shift, Qt::Key_A)}, "GNOME"), needModifier);
    // Alt+Space passed in the table because that desktop list lacks it. No rule forbids it in
    // itself; only being held by the desktop does.
    EXPECT_EQ(ShortcutValidator::problem(combo(Alt, Qt::Key_Space), {combo(Alt, Qt::Key_Space)}, "Openbox"),
              "Цю комбінацію вже використовує Openbox (меню вікна).");
}

TEST(GlobalShortcuts, TextAndKeycaps)
{
    EXPECT_EQ(GlobalShortcuts::displayText(combo(Alt, Qt::Key_Space)), "Alt+Space");
    // The parts cannot come from simply splitting the display text at each plus sign: Ctrl with
    // the plus key must give "Ctrl" and "+", not empty pieces.
    const std::pair<QKeyCombination, QStringList> cases[] = {
        {combo(Alt, Qt::Key_Space), {"Alt", "Space"}},
        // In the display text's order: Meta+Ctrl+Alt+Shift+V.
        {combo(Ctrl | Alt | Shift | Meta, Qt::Key_V), {"Meta", "Ctrl", "Alt", "Shift", "V"}},
        {combo(Ctrl | Alt, Qt::Key_J), {"Ctrl", "Alt", "J"}},
        {combo(Ctrl, Qt::Key_Plus), {"Ctrl", "+"}},
        {combo(None, Qt::Key_F5), {"F5"}},
    };
    for (const auto& [shortcut, parts] : cases)
        EXPECT_EQ(GlobalShortcuts::keycapParts(shortcut), parts) << qPrintable(GlobalShortcuts::displayText(shortcut));
}

namespace {

// Wires a manager to fakes without starting it, so each test can first set what is taken, stored
// or intercepted.
class HotkeyTest : public ::testing::Test {
protected:
    HotkeyTest() : shortcuts(grabber, store), manager(shortcuts, log)
    {
        // The constructor body runs after all members are built, so the panel exists here although
        // it is declared after the manager.
        manager.setPanel(&panel);
    }

    FakeKeyGrabber grabber;
    RecordingSettingsStore store;
    RecordingLogSink log;
    // Members are built in declaration order, so the grabber, store and log must stay above the
    // two objects constructed from them.
    GlobalShortcuts shortcuts;
    GlobalHotkeyManager manager;
    CountingPanel panel;
    // These references point into the panel and must stay declared after it.
    bool& visible = panel.visible;
    int& shows = panel.shows;
    int& hides = panel.hides;
    const QKeyCombination altSpace = combo(Alt, Qt::Key_Space);
    const QString name = GlobalHotkeyManager::shortcutName;
};

}  // namespace

TEST_F(HotkeyTest, DefaultShortcutTogglesThePanel)
{
    EXPECT_EQ(manager.registration(), GlobalShortcuts::Registration::Inactive);
    manager.start();
    EXPECT_EQ(manager.registration(), GlobalShortcuts::Registration::Active);
    EXPECT_EQ(grabber.grabbed, QList<QKeyCombination>{altSpace});
    EXPECT_TRUE(store.writes.isEmpty()) << "the default is not written";
    // The panel starts hidden, so the first press shows it and the second hides it.
    grabber.release(altSpace);
    EXPECT_EQ(shows, 1);
    grabber.release(altSpace);
    EXPECT_EQ(hides, 1);
    // Both presses log the same line, whether they show or hide the panel.
    EXPECT_EQ(log.lines.count("hotkey/default: Гаряча клавіша спрацювала"), 2);
}

TEST_F(HotkeyTest, TheTourMayTakeThePress)
{
    manager.start();
    int offered = 0;
    // Returning true consumes the press before it reaches the panel. The counter makes that happen
    // for the first press only.
    manager.setInterceptor([&] { return ++offered == 1; });
    grabber.release(altSpace);
    EXPECT_EQ(shows, 0) << "consumed by the tour";
    grabber.release(altSpace);
    EXPECT_EQ(shows, 1);
}

TEST_F(HotkeyTest, ACombinationHeldElsewhereIsReported)
{
    // The default and both stand-ins taken: nothing works.
    grabber.takenElsewhere = {altSpace, GlobalHotkeyManager::standInShortcuts[0], GlobalHotkeyManager::standInShortcuts[1]};
    manager.setDesktopName([] { return QStringLiteral("Openbox"); });
    QSignalSpy changed(&manager, &GlobalHotkeyManager::registrationChanged);
    manager.start();
    EXPECT_EQ(manager.registration(), GlobalShortcuts::Registration::Taken);
    EXPECT_GE(changed.count(), 1);
    EXPECT_TRUE(log.lines.contains("hotkey/error: Комбінацію Alt+Space уже використовує інша програма — гаряча клавіша не працює"));
    EXPECT_TRUE(shortcuts.isTakenElsewhere(altSpace));
    // The log speaks only of another program, while this text for the user names the desktop and
    // what it usually does with the key.
    EXPECT_EQ(manager.refusal(), "Alt+Space не працює: цю комбінацію вже використовує Openbox (меню вікна). "
                                 "Оберіть іншу комбінацію в Налаштуваннях (або lampstride --settings).");

    // Choosing a free combination brings it to life.
    const QKeyCombination other = combo(Ctrl | Alt, Qt::Key_B);
    // One call stores the new combination, registers it and returns the outcome, so no second
    // start() is needed. Success also clears the refusal.
    EXPECT_EQ(manager.changeShortcut(other), GlobalShortcuts::Registration::Active);
    EXPECT_EQ(store.stringValue(GlobalShortcuts::storageKey(name)), QString("Ctrl+Alt+B"));
    grabber.release(other);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(manager.refusal(), std::nullopt);
}

// Alt+Space is the window menu on most desktops: a user who never chose a shortcut
// gets the first free stand-in, unstored, and the default back once it is free.
TEST_F(HotkeyTest, AStandInWhileTheDefaultIsTakenAndNothingWasChosen)
{
    const QKeyCombination first = GlobalHotkeyManager::standInShortcuts[0];
    const QKeyCombination second = GlobalHotkeyManager::standInShortcuts[1];
    struct Case {
        const char* name;
        QSet<QKeyCombination> taken;
        std::optional<QString> stored;
        std::optional<QKeyCombination> inEffect;
        GlobalShortcuts::Registration registration;
        std::optional<QString> refusal;
        // The default value lets rows leave this out when the desktop does not say who holds the
        // key.
        QHash<QKeyCombination, QString> holders = {};
    };
    using R = GlobalShortcuts::Registration;
    const Case cases[] = {
        {"default free", {}, {}, altSpace, R::Active, std::nullopt},
        {"default taken", {altSpace}, {}, first, R::Active,
         "Alt+Space: цю комбінацію вже використовує Openbox (меню вікна), тож пошук відкриває Meta+Alt+B."},
        {"default and first taken", {altSpace, first}, {}, second, R::Active,
         "Alt+Space: цю комбінацію вже використовує Openbox (меню вікна), тож пошук відкриває Meta+Ctrl+Alt+B."},
        {"the user chose the default", {altSpace}, QString("Alt+Space"), altSpace, R::Taken,
         "Alt+Space не працює: цю комбінацію вже використовує Openbox (меню вікна). "
         "Оберіть іншу комбінацію в Налаштуваннях (або lampstride --settings)."},
        {"the user chose another, taken", {combo(Ctrl, Qt::Key_B)}, QString("Ctrl+B"), combo(Ctrl, Qt::Key_B), R::Taken,
         "Ctrl+B не працює: цю комбінацію вже використовує Openbox. "
         "Оберіть іншу комбінацію в Налаштуваннях (або lampstride --settings)."},
        // KDE's shortcut service names who holds a key: that name, not the usual guess.
        {"the desktop names the holder", {altSpace}, {}, first, R::Active,
         "Alt+Space: цю комбінацію вже використовує KRunner, тож пошук відкриває Meta+Alt+B.", {{altSpace, "KRunner"}}},
    };
    manager.setDesktopName([] { return QStringLiteral("Openbox"); });
    for (const Case& c : cases) {
        grabber.takenElsewhere = c.taken;
        grabber.holders = c.holders;
        // The rows share one fixture and call start() again and again, so the record of the
        // previous row's grabs is dropped first.
        grabber.grabbed.clear();
        if (c.stored)
            store.setRaw(GlobalShortcuts::storageKey(name), *c.stored);
        else
            store.remove(GlobalShortcuts::storageKey(name));
        // Counted after the row's own setup, so that only writes made by start() would show up as
        // a difference.
        const int writes = store.writes.size();
        manager.start();
        EXPECT_EQ(shortcuts.shortcut(name), c.inEffect) << c.name;
        EXPECT_EQ(manager.registration(), c.registration) << c.name;
        EXPECT_EQ(manager.refusal(), c.refusal) << c.name;
        EXPECT_EQ(store.writes.size(), writes) << c.name << ": nothing stored";
        if (c.registration == R::Active) {
            // The panel keeps its state from row to row, so a press may show or hide it. The sum
            // of both counters rises by one either way.
            const int before = shows + hides;
            grabber.release(*c.inEffect);
            EXPECT_EQ(shows + hides, before + 1) << c.name << ": the combination in effect toggles the panel";
        }
    }
    // Should Alt+Space become free, the next registration takes it again.
    grabber.takenElsewhere = {};
    store.remove(GlobalShortcuts::storageKey(name));
    shortcuts.suspend({name});
    shortcuts.resume({name});
    EXPECT_EQ(shortcuts.shortcut(name), altSpace);
}

TEST_F(HotkeyTest, StoredClearedAndDamagedValues)
{
    // An absent value and an empty string differ: the first gives the default, the second means
    // the user removed the shortcut. Text that does not parse, a sequence of two combinations and
    // a value that is not text all fall back to the default.
    const std::pair<QVariant, std::optional<QKeyCombination>> cases[] = {
        {QVariant(), QKeyCombination(Alt, Qt::Key_Space)},
        {"Ctrl+Shift+L", combo(Ctrl | Shift, Qt::Key_L)},
        {"", std::nullopt},
        {"Ctrl+Nonsense+", QKeyCombination(Alt, Qt::Key_Space)},
        {"Ctrl+A, Ctrl+B", QKeyCombination(Alt, Qt::Key_Space)},
        {42, QKeyCombination(Alt, Qt::Key_Space)},
    };
    for (const auto& [stored, expected] : cases) {
        if (stored.isValid())
            store.setRaw(GlobalShortcuts::storageKey(name), stored);
        else
            store.remove(GlobalShortcuts::storageKey(name));
        // No start() is needed here, as shortcut() follows the stored value whether or not
        // anything is registered.
        EXPECT_EQ(shortcuts.shortcut(name), expected) << qPrintable(stored.toString());
    }
    store.setRaw(GlobalShortcuts::storageKey(name), "");
    manager.start();
    // Cleared is a state of its own, apart from Inactive before start() and Taken after a failed
    // grab.
    EXPECT_EQ(manager.registration(), GlobalShortcuts::Registration::Cleared);
    EXPECT_TRUE(grabber.grabbed.isEmpty());
}

TEST_F(HotkeyTest, SuspendAndResume)
{
    manager.start();
    // Suspending gives up the grab but leaves the stored choice alone, which is why resume() can
    // bring the same combination back.
    shortcuts.suspend({name});
    EXPECT_TRUE(grabber.grabbed.isEmpty());
    grabber.release(altSpace);
    EXPECT_EQ(shows, 0) << "a suspended shortcut does not fire";
    // The program's own suspended combination must not be mistaken for one held by somebody else.
    EXPECT_FALSE(shortcuts.isTakenElsewhere(altSpace));
    shortcuts.resume({name});
    EXPECT_EQ(manager.registration(), GlobalShortcuts::Registration::Active);
    grabber.release(altSpace);
    EXPECT_EQ(shows, 1);

    QSignalSpy changed(&manager, &GlobalHotkeyManager::shortcutChanged);
    manager.changeShortcut(std::nullopt);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(manager.registration(), GlobalShortcuts::Registration::Cleared);
    // Clearing stores an empty string instead of removing the key, since a missing value would
    // bring Alt+Space back.
    EXPECT_EQ(store.stringValue(GlobalShortcuts::storageKey(name)), QString(""));
}

// On Wayland the desktop binds the shortcut; where it can do that for the program, it
// does so only once the user agreed, and from then on at every start.
class DesktopBindingTest : public ::testing::Test {
protected:
    DesktopBindingTest()
    {
        auto owned = std::make_unique<FakeKeyGrabber>();
        // The plain pointer is taken before the move, because owned is empty afterwards. The
        // binding then owns the fake, and desktop stays usable only as long as the binding lives.
        desktop = owned.get();
        binding = std::make_unique<ConsentedDesktopBinding>(std::move(owned), QStringLiteral("KDE"), store);
        // Each object is built on the one before it, so the order is binding, shortcuts, manager.
        // GlobalShortcuts sees the binding as its grabber and never the fake directly.
        shortcuts = std::make_unique<GlobalShortcuts>(*binding, store);
        manager = std::make_unique<GlobalHotkeyManager>(*shortcuts, log);
        manager->setPanel(&panel);
        // The manager needs the binding itself as well, to offer it to the user and to pass on the
        // agreement.
        manager->setDesktopBinding(binding.get());
    }

    RecordingSettingsStore store;
    RecordingLogSink log;
    FakeKeyGrabber* desktop = nullptr;
    // Members are destroyed in reverse order, so the manager goes first, then the shortcuts, then
    // the binding they were built on, with the store and log outliving all three.
    std::unique_ptr<ConsentedDesktopBinding> binding;
    std::unique_ptr<GlobalShortcuts> shortcuts;
    std::unique_ptr<GlobalHotkeyManager> manager;
    CountingPanel panel;
    int& shows = panel.shows;
    const QKeyCombination altSpace = combo(Alt, Qt::Key_Space);
};

TEST_F(DesktopBindingTest, NothingReachesTheDesktopUntilTheUserAgrees)
{
    manager->start();
    EXPECT_EQ(manager->registration(), GlobalShortcuts::Registration::Active) << "the combination stands as chosen";
    EXPECT_TRUE(desktop->grabbed.isEmpty()) << "nothing written into the desktop's settings without a yes";
    EXPECT_EQ(manager->desktopBindingOfferedBy(), QString("KDE"));

    // The yes is stored and the combination already in effect is grabbed at once, without a new
    // start().
    manager->bindInDesktop();
    EXPECT_EQ(desktop->grabbed, QList<QKeyCombination>{altSpace});
    EXPECT_EQ(store.boolValue(ConsentedDesktopBinding::agreedKey), true);
    EXPECT_EQ(manager->desktopBindingOfferedBy(), std::nullopt) << "asked once";
    desktop->release(altSpace);
    EXPECT_EQ(shows, 1) << "the desktop's press toggles the panel";

    // A new shortcut moves in the desktop too.
    const QKeyCombination other = combo(Meta | Alt, Qt::Key_B);
    manager->changeShortcut(other);
    // The list holds the new combination alone, so the old Alt+Space grab was released as well.
    EXPECT_EQ(desktop->grabbed, QList<QKeyCombination>{other});
}

TEST_F(DesktopBindingTest, WhatTheDesktopHoldsIsNeverNamedAsTheOneToBind)
{
    // Before the yes too: a stand-in the desktop would let fire, not its own window menu.
    desktop->takenElsewhere = {altSpace};
    manager->start();
    EXPECT_EQ(shortcuts->shortcut(GlobalHotkeyManager::shortcutName), GlobalHotkeyManager::standInShortcuts[0]);
    EXPECT_TRUE(desktop->grabbed.isEmpty());
    manager->bindInDesktop();
    EXPECT_EQ(desktop->grabbed, QList<QKeyCombination>{GlobalHotkeyManager::standInShortcuts[0]});
}

TEST(DesktopBinding, WithoutADesktopThatBindsNothingIsOffered)
{
    RecordingSettingsStore store;
    ConsentedDesktopBinding binding(nullptr, QString(), store);
    EXPECT_FALSE(binding.isOffered());
    EXPECT_EQ(binding.grab(QKeyCombination(Alt, Qt::Key_Space)), KeyGrabber::Result::Grabbed);
    EXPECT_FALSE(binding.isTakenElsewhere(QKeyCombination(Alt, Qt::Key_Space)));
}
