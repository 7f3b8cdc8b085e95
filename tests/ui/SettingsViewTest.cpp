// The Settings window's Qt Quick view, drawn offscreen: the card keeps every control
// inside whatever the template holds, and a click elsewhere ends shortcut recording.

#include "InsertionPreferences.h"
#include "OnboardingTestRig.h"
#include "QuickItems.h"
#include "SettingsWindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QQuickItem>
#include <QTest>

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
                [] { return false; },
                [](bool) { return true; },
                {},
                "Вигаданий переклад",
                "",
                ""};
    }

    QQuickItem* item(SettingsWindow& window, const QString& name)
    {
        return findItem(window.view()->rootObject(), name);
    }

    // The item's rectangle in the window.
    static QRectF inWindow(QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

    OnboardingTestRig rig;  // the real shortcut facility over a fake key grabber
    InsertionPreferences preferences;
};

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
        window.open();
        QTest::qWait(80);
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
            QDir().mkpath(LAMPSTRIDE_SCREENSHOT_DIR);
            window.view()->grabWindow().save(LAMPSTRIDE_SCREENSHOT_DIR "/16-settings-long-template.png");
        }
    }
}

TEST_F(SettingsViewTest, AClickElsewhereEndsRecordingAndStoresNothing)
{
    SettingsWindow window([this] { return services(); });
    window.open();
    QTest::qWait(80);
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
