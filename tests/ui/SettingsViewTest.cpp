// The Settings window's Qt Quick view, drawn offscreen: the card keeps every control
// inside whatever the template holds, and a click elsewhere ends shortcut recording.

#include "Desktop/ConsentedDesktopBinding.h"
#include "FixtureTranslations.h"
#include "InsertionPreferences.h"
#include "OnboardingTestRig.h"
#include "QuickItems.h"
#include "SettingsWindow.h"

#include <gtest/gtest.h>

#include <QScreen>

#include <cmath>

#include <QPalette>

#include <QDir>
#include <QQuickItem>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace {


class SettingsViewTest : public ::testing::Test {
protected:
    SettingsViewTest() : preferences(rig.store) {}

    SettingsViewModel::Services services()
    {
        return {preferences,
                rig.hotkey,
                {rig.hotkey, [](int key, quint32) { return std::optional<Qt::Key>(Qt::Key(key)); },
                 [](QKeyCombination) { return QList<QKeyCombination>{}; }, [] { return QStringLiteral("Openbox"); },
                 [] {}},
                rig.login(),
                {},
                translations->model.get(),
                ""};
    }

    QQuickItem* item(SettingsWindow& window, const QString& name)
    {
        return findItem(window.view()->rootObject(), name);
    }

    // Opens the window and waits until it is shown and laid out (what the checks read).
    static void open(SettingsWindow& window)
    {
        window.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.view()));
        ASSERT_TRUE(QQuickTest::qWaitForPolish(window.view()));
    }

    // The item's rectangle in the window.
    static QRectF inWindow(QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

    OnboardingTestRig rig;  // the real shortcut facility over a fake key grabber
    InsertionPreferences preferences;
    std::unique_ptr<TranslationsRig> translations = std::make_unique<TranslationsRig>(true, QStringList{"INV"});
};

// Emits a button's clicked(), as a click would (the button may lie below the fold).
void press(QQuickItem* button)
{
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << qPrintable(button->objectName());
    QMetaObject::invokeMethod(button, "clicked");
}

}  // namespace

TEST_F(SettingsViewTest, ALongTemplateStaysInsideTheCard)
{
    preferences.setFormatKind(FormatKind::Custom);
    for (int length : {90, 120, 200}) {
        QString longTemplate = QStringLiteral("«{text}» ({reference})");
        while (longTemplate.size() < length)
            longTemplate += QStringLiteral(" — слово");
        preferences.setCustomTemplate(longTemplate.left(length));
        // Each opening is a new window: the fault showed after reopening too.
        SettingsWindow window([this] { return services(); });
        open(window);
        EXPECT_EQ(item(window, "formatCombo")->property("displayText").toString(), InsertionChoices::title(FormatKind::Custom))
            << "the menu shows the stored kind";
        const QRectF card = inWindow(item(window, "insertionCard"));
        for (const char* name : {"formatCombo", "templateField", "customExample"}) {
            QQuickItem* control = item(window, name);
            ASSERT_TRUE(control) << name;
            EXPECT_TRUE(control->isVisible()) << name << " at " << length;
            const QRectF rect = inWindow(control);
            EXPECT_GE(rect.left(), card.left()) << name << " at " << length;
            EXPECT_LE(rect.right(), card.right() + 0.5) << name << " at " << length << " characters";
        }
        if (length == 200) {
            window.view()->grabWindow().save(viewScreenshot(QStringLiteral("16-settings-long-template")));
        }
    }
}

TEST_F(SettingsViewTest, AClickElsewhereEndsRecordingAndStoresNothing)
{
    SettingsWindow window([this] { return services(); });
    open(window);
    QQuickItem* button = item(window, "recordButton");
    ASSERT_TRUE(button);
    const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    QTest::mouseClick(window.view(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    auto* recorder = qvariant_cast<ShortcutRecorder*>(window.view()->rootObject()->property("recorder"));
    ASSERT_TRUE(recorder);
    ASSERT_TRUE(recorder->isRecording()) << "the click starts recording";

    // A click on the card's label, on nothing that takes the focus.
    QQuickItem* label = item(window, "shortcutLabel");
    ASSERT_TRUE(label);
    QTest::mouseClick(window.view(), Qt::LeftButton, Qt::NoModifier,
                      label->mapToScene(QPointF(10, label->height() / 2)).toPoint());
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_FALSE(rig.store.stringValue(GlobalShortcuts::storageKey("toggleSearchPanel")).has_value()) << "nothing stored";
    EXPECT_EQ(rig.grabber.grabbed, QList<QKeyCombination>{QKeyCombination(Qt::AltModifier, Qt::Key_Space)}) << "the shortcut is back";
}

// On KDE and GNOME under Wayland the desktop binds the shortcut: the offer to do that
// for the user shows until the yes, and the yes goes to the desktop.
TEST_F(SettingsViewTest, TheDesktopsBindingIsOfferedUntilTheUserAgrees)
{
    ConsentedDesktopBinding kde(std::make_unique<FakeKeyGrabber>(), QStringLiteral("KDE"), rig.store);
    rig.hotkey.setDesktopBinding(&kde);
    SettingsWindow window([this] { return services(); });
    open(window);
    QQuickItem* offer = item(window, "desktopBindingOffer");
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->isVisible());
    QQuickItem* button = item(window, "bindInDesktop");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("Призначити в KDE"));
    press(button);
    EXPECT_TRUE(kde.agreed());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !offer->isVisible(); }, 1000)) << "asked once";
    EXPECT_EQ(rig.grabber.grabbed, QList<QKeyCombination>{QKeyCombination(Qt::AltModifier, Qt::Key_Space)})
        << "registered again";
}

TEST_F(SettingsViewTest, TheTranslationSectionChoosesAndAddsTranslations)
{
    translations->importer.modules = {{"engFAKE", "Fake English Bible", "en"}};
    preferences.setFormatKind(FormatKind::Custom);
    preferences.setCustomTemplate("{reference} ({translation})");
    SettingsWindow window([this] { return services(); });
    open(window);
    QQuickItem* combo = item(window, "translationCombo");
    ASSERT_TRUE(combo);
    const auto shown = [&] {
        return std::tuple{combo->property("displayText").toString(), item(window, "translation")->property("text").toString(),
                          item(window, "customExample")->property("text").toString()};
    };
    EXPECT_EQ(shown(), std::tuple(QString("Вигаданий переклад (ВП)"), QString("Вигаданий переклад"), QString("Івана 3:16 (ВП)")));

    // Down on the list chooses the next one: in use, stored, named everywhere.
    combo->forceActiveFocus();
    QTest::keyClick(window.view(), Qt::Key_Down);
    EXPECT_EQ(translations->service.currentId(), "INV");
    EXPECT_EQ(translations->settings.stringValue(TranslationService::settingsKey), "INV");
    EXPECT_EQ(shown(), std::tuple(QString("Invented INV (INV)"), QString("Invented INV"), QString("Івана 3:16 (INV)")));

    // Adding one: the modules on the machine, imported and used at once.
    EXPECT_FALSE(item(window, "moduleList")) << "the adder waits to be asked";
    press(item(window, "addTranslation"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(window, "moduleList") != nullptr; }, 2000));
    EXPECT_EQ(item(window, "moduleList")->property("count").toInt(), 1);
    press(item(window, "import_engFAKE"));
    EXPECT_EQ(translations->importer.imported, QStringList{"engFAKE"});
    EXPECT_EQ(translations->service.currentId(), "engFAKE");
    EXPECT_EQ(translations->database.verses("JHN", 3, 2, 2).value().first().text.left(9), "[engFAKE]");
    EXPECT_EQ(shown(), std::tuple(QString("Imported engFAKE (eng)"), QString("Imported engFAKE"), QString("Івана 3:16 (eng)")));
    EXPECT_EQ(item(window, "importStatus")->property("text").toString(), "«Imported engFAKE»: 40 віршів");
    EXPECT_EQ(item(window, "import_engFAKE")->property("text").toString(), "Додано") << "marked as added";
    EXPECT_FALSE(item(window, "import_engFAKE")->isEnabled()) << "and not offered again";
    EXPECT_EQ(combo->property("count").toInt(), 3);
    window.view()->grabWindow().save(viewScreenshot(QStringLiteral("18-settings-translations")));
    EXPECT_EQ(blankShapes(window.view()), QStringList()) << "the tab icons and marks show";
}

TEST_F(SettingsViewTest, WithoutATranslationTheSectionSaysSoAndOffersTheModules)
{
    translations = std::make_unique<TranslationsRig>(false, QStringList{});
    translations->importer.modules = {{"engFAKE", "Fake English Bible", "en"}, {"ukrFAKE", "Вигадана Біблія", "uk"}};
    SettingsWindow window([this] { return services(); });
    open(window);
    EXPECT_EQ(item(window, "translationCombo")->property("displayText").toString(), "немає");
    EXPECT_EQ(item(window, "translationProblem")->property("text").toString(), "Перекладу ще немає — додайте його тут:");
    EXPECT_EQ(item(window, "translation")->property("text").toString(), "немає");
    ASSERT_TRUE(item(window, "moduleList")) << "the adder is open from the start";
    EXPECT_EQ(item(window, "moduleList")->property("count").toInt(), 2);
    window.view()->grabWindow().save(viewScreenshot(QStringLiteral("19-settings-no-translation")));

    press(item(window, "import_ukrFAKE"));
    EXPECT_EQ(translations->service.currentId(), "ukrFAKE");
    EXPECT_TRUE(item(window, "translationProblem")->property("text").toString().isEmpty());
}

// A file whose translation is installed already (its short name names it): replaced
// only after the user's yes; a no leaves the installed one as it is.
TEST_F(SettingsViewTest, AnInstalledTranslationIsReplacedOnlyOnAYes)
{
    translations->model = std::make_unique<TranslationsViewModel>(TranslationsViewModel::Services{
        translations->service, translations->importer, [] { return std::optional<QString>(QStringLiteral("INV")); }});
    SettingsWindow window([this] { return services(); });
    open(window);
    press(item(window, "addTranslation"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(window, "importFile") && item(window, "importFile")->isVisible(); }, 2000));
    for (bool yes : {false, true}) {
        press(item(window, "importFile"));
        ASSERT_TRUE(item(window, "replaceQuestion")->isVisible()) << "asked";
        EXPECT_TRUE(translations->importer.imported.isEmpty()) << "nothing replaced before the answer";
        press(item(window, yes ? "replaceTranslation" : "keepTranslation"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !item(window, "replaceQuestion")->isVisible(); }, 1000));
    }
    EXPECT_EQ(translations->importer.imported, QStringList{"INV"}) << "replaced once: after the yes";
}

// The keyboard alone: Tab visits the tab bar and every control of the page once, in
// reading order; the page scrolls to the focused control; a ring of 2 px marks it.
// Settings fits the screen's free area whatever the scale (also run at 2×): the tabs
// scroll instead.
TEST_F(SettingsViewTest, TheWindowFitsTheScreen)
{
    SettingsWindow window([this] { return services(); });
    open(window);
    const QRect area = window.view()->screen()->availableGeometry();
    EXPECT_LE(window.view()->width(), area.width());
    EXPECT_LE(window.view()->height(), area.height());
    EXPECT_LE(window.view()->minimumHeight(), area.height());
}

// A switch that is off keeps a visible edge on the window: at least 3:1 against it, as
// drawn, in the palette the desktop's theme gives (the test command runs this under
// GTK's dark Adwaita too, where the style's own edge gave 2.3:1).
TEST_F(SettingsViewTest, AnOffSwitchIsSeenOnItsWindow)
{
    const auto luminance = [](QRgb c) {
        const auto channel = [](int v) {
            const double f = v / 255.0;
            return f <= 0.04045 ? f / 12.92 : std::pow((f + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const bool dark = luminance(QGuiApplication::palette().color(QPalette::Window).rgb()) < 0.1;
    if (qEnvironmentVariableIsSet("LAMPSTRIDE_EXPECT_DARK")) {
        ASSERT_TRUE(dark) << "the dark theme is in effect";
    }
    SettingsWindow window([this] { return services(); });
    open(window);
    QQuickItem* control = item(window, "loginSwitch");
    ASSERT_TRUE(control);
    ASSERT_FALSE(control->property("checked").toBool());
    auto* indicator = control->property("indicator").value<QQuickItem*>();
    ASSERT_TRUE(indicator);
    const qreal ratio = window.view()->devicePixelRatio();
    const QRectF box = inWindow(indicator);
    const QRect track(QRectF(box.topLeft() * ratio, box.size() * ratio).toAlignedRect());
    const QImage shot = window.view()->grabWindow();
    shot.save(viewScreenshot(QStringLiteral("20-settings-%1").arg(dark ? "dark" : "light")));
    // What the card shows beside the track, and the track's edge: its outermost rows.
    const double behind = luminance(shot.pixel(track.left() - 4, track.center().y()));
    double edge = 1;
    for (int x = track.left() + 2; x <= track.right() - 2; ++x)
        for (const int y : {track.top(), track.bottom()}) {
            const double l = luminance(shot.pixel(x, y));
            edge = std::max(edge, (std::max(l, behind) + 0.05) / (std::min(l, behind) + 0.05));
        }
    std::printf("%s, an off switch's edge: %.2f:1\n", dark ? "dark" : "light", edge);
    EXPECT_GE(edge, 3.0);
}

TEST_F(SettingsViewTest, TheKeyboardAloneReachesEveryControlAndSeesWhereItIs)
{
    SettingsWindow window([this] { return services(); });
    open(window);
    QQuickWindow* view = window.view();
    ASSERT_TRUE(view->activeFocusItem()) << "a control has the focus at the start";
    ASSERT_EQ(view->activeFocusItem()->objectName(), "loginSwitch");

    QQuickItem* flick = item(window, "generalTab")->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(flick);
    const QRectF viewport = inWindow(flick);
    QQuickItem* ring = item(window, "focusRing");
    ASSERT_TRUE(ring);

    QList<QQuickItem*> visited;
    QStringList names;
    for (int press = 0; press < 60; ++press) {
        QTest::keyClick(view, Qt::Key_Tab);
        ASSERT_TRUE(QQuickTest::qWaitForPolish(view));
        QQuickItem* focused = view->activeFocusItem();
        ASSERT_TRUE(focused);
        if (!visited.isEmpty() && focused == visited.first())
            break;  // round the page once
        visited.append(focused);
        names.append(focused->objectName().isEmpty() ? QString::fromUtf8(focused->metaObject()->className()) : focused->objectName());
        // Seen: inside the page's visible part (the tab bar above it counts as seen).
        const QRectF at = inWindow(focused);
        if (focused->objectName() != "generalTabButton" && focused->objectName() != "aboutTabButton") {
            EXPECT_GE(at.top(), viewport.top() - 0.5) << qPrintable(names.last()) << " above the visible part";
            EXPECT_LE(at.bottom(), viewport.bottom() + 0.5) << qPrintable(names.last()) << " below the visible part";
        }
        // Marked: the ring stands around it, 2 px wide.
        EXPECT_TRUE(ring->isVisible()) << qPrintable(names.last());
        EXPECT_EQ(ring->property("border").value<QObject*>()->property("width").toInt(), 2);
        EXPECT_TRUE(inWindow(ring).contains(at)) << qPrintable(names.last());
    }
    EXPECT_TRUE(names.contains("generalTabButton") && names.contains("aboutTabButton"))
        << "the tab bar is in the Tab order: " << qPrintable(names.join(", "));
    EXPECT_TRUE(names.contains("addTranslation")) << qPrintable(names.join(", "));
    EXPECT_EQ(QSet<QQuickItem*>(visited.begin(), visited.end()).size(), visited.size()) << "each once: " << qPrintable(names.join(", "));
    // Reading order, from the top: the tab bar, the login switch, …, the translation.
    std::rotate(names.begin(), names.begin() + std::max<qsizetype>(0, names.indexOf("generalTabButton")), names.end());
    EXPECT_EQ(names.mid(0, 3), (QStringList{"generalTabButton", "aboutTabButton", "loginSwitch"})) << qPrintable(names.join(", "));
    EXPECT_LT(names.indexOf("loginSwitch"), names.indexOf("addTranslation")) << qPrintable(names.join(", "));

    // (The ring, seen: the focus on the format's menu, halfway down the page.)
    if (QQuickItem* format = item(window, "formatCombo")) {
        format->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QQuickTest::qWaitForPolish(view));
        view->grabWindow().save(viewScreenshot(QStringLiteral("17-settings-keyboard-focus")));
    }

    // Adding a translation opens below the window's edge: the page brings it into view.
    QQuickItem* add = item(window, "addTranslation");
    add->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QQuickItem* file = item(window, "importFile");
        return file && inWindow(file).bottom() <= viewport.bottom() + 0.5;
    }, 2000)) << "the adder's file button comes into view";
    QQuickItem* adder = item(window, "adderLoader");
    ASSERT_TRUE(adder && adder->isVisible());
}

// Recording a shortcut from the keyboard: Tab (or Shift+Tab) still leaves the recorder,
// ending the recording, so a keyboard user is never caught in it.
TEST_F(SettingsViewTest, TabLeavesTheRecorderWhileItRecords)
{
    SettingsWindow window([this] { return services(); });
    open(window);
    QQuickView* view = window.view();
    QQuickItem* record = item(window, "recordButton");
    ASSERT_TRUE(record);
    const auto recording = [&] {
        return view->rootObject()->property("recorder").value<QObject*>()->property("isRecording").toBool();
    };
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        record->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(view, Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor(recording, 1000)) << "Space starts recording";
        QTest::keyClick(view, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->activeFocusItem() != record; }, 1000)) << "the focus moved on";
        EXPECT_FALSE(recording()) << "and the recording ended";
        EXPECT_EQ(rig.shortcuts.shortcut(GlobalHotkeyManager::shortcutName), GlobalHotkeyManager::defaultShortcut) << "nothing stored";
    }
}
