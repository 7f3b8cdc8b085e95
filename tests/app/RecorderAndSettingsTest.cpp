/*
 * Tests the shortcut recorder and the settings model with a fake key grabber and a recording store
 * in place of the desktop and the real settings. The fixture starts the hotkey manager on its
 * default Alt+Space; recorders made from services() share that manager. Key presses go in through
 * press(), and the effects are read in three places: the recorder's title and problems, the stored
 * text, and the combinations the grabber holds.
 */
#include "CountingPanel.h"
#include "FakePlatform.h"
#include "GlobalHotkeyManager.h"
#include "LaunchAtLogin.h"
#include "InsertionPreferences.h"
#include "QtPrinters.h"
#include "RecordingSettingsStore.h"
#include "SettingsViewModel.h"
#include "ShortcutRecorder.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QSignalSpy>

namespace {

constexpr QKeyCombination altSpace(Qt::AltModifier, Qt::Key_Space);

class RecorderTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the grabber, store and log must stay
    // above the objects that take them here. The panel is declared later but exists by the time
    // the body runs.
    RecorderTest() : shortcuts(grabber, store), hotkey(shortcuts, log), preferences(store)
    {
        hotkey.setPanel(&panel);
        hotkey.start();
    }

    ShortcutRecorder::Services services()
    {
        return {hotkey,
                [](int key, quint32) -> std::optional<Qt::Key> {
                    // A modifier on its own forms no combination, which the recorder is told by an
                    // empty result. Other keys map to themselves and the native code is ignored.
                    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta)
                        return std::nullopt;
                    return Qt::Key(key);
                },
                [this](QKeyCombination candidate) {
                    // A test makes a combination count as taken by putting it in takenElsewhere;
                    // the answer is then that same combination, otherwise an empty list.
                    return grabber.takenElsewhere.contains(candidate) ? QList<QKeyCombination>{candidate}
                                                                      : QList<QKeyCombination>{};
                },
                [] { return QStringLiteral("Openbox"); },
                [this] { ++beeps; }};
    }

    bool press(ShortcutRecorder& recorder, Qt::KeyboardModifiers modifiers, Qt::Key key)
    {
        // The result says whether the recorder took the key; a false lets it pass on to others.
        return recorder.keyPressed(key, static_cast<int>(modifiers), 0);
    }

    // "(default)" stands for nothing stored at all. A cleared shortcut is stored as an empty
    // string, and the tests rely on telling the two apart.
    QString stored() { return store.stringValue(GlobalShortcuts::storageKey("toggleSearchPanel")).value_or("(default)"); }

    FakeKeyGrabber grabber;
    RecordingSettingsStore store;
    RecordingLogSink log;
    GlobalShortcuts shortcuts;
    GlobalHotkeyManager hotkey;
    InsertionPreferences preferences;
    CountingPanel panel;
    int& panelShows = panel.shows;
    int beeps = 0;
};

}  // namespace

// One recorder goes through all the states in turn, so each block starts from what the block
// before left behind.
TEST_F(RecorderTest, StateTable)
{
    ShortcutRecorder recorder(services());
    QStringList problems;
    QObject::connect(&recorder, &ShortcutRecorder::problemChanged, [&](const QString& p) { problems << p; });
    EXPECT_EQ(recorder.title(), "Alt+Space");

    // idle → recording: the problem clears, the shortcut is suspended.
    recorder.startRecording();
    // The whole list is compared, so starting must report exactly one problem, the empty one.
    EXPECT_EQ(problems, QStringList{""});
    EXPECT_TRUE(recorder.isRecording());
    EXPECT_EQ(recorder.title(), "Натисніть комбінацію…");
    EXPECT_TRUE(grabber.grabbed.isEmpty()) << "pressing the shortcut now is recorded, not toggling the panel";
    // Plays the old shortcut while it is suspended; the panel count must not move.
    grabber.release(altSpace);
    EXPECT_EQ(panelShows, 0);

    // A combination the facility cannot form: nothing.
    EXPECT_TRUE(press(recorder, Qt::AltModifier, Qt::Key_Alt));
    EXPECT_TRUE(recorder.isRecording());

    // Refused: reported, beeped, still recording, nothing stored.
    EXPECT_TRUE(press(recorder, Qt::AltModifier, Qt::Key_A));
    EXPECT_EQ(problems.last(), "Alt з літерою чи цифрою друкує спецсимвол — оберіть іншу, наприклад із Meta.");
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(recorder.isRecording());
    EXPECT_EQ(stored(), "(default)");

    // Accepted: stored, problem cleared, shortcut live again.
    EXPECT_TRUE(press(recorder, Qt::ControlModifier | Qt::AltModifier, Qt::Key_B));
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(problems.last(), "");
    EXPECT_EQ(stored(), "Ctrl+Alt+B");
    EXPECT_EQ(recorder.title(), "Ctrl+Alt+B");
    // The list holds the new combination alone, so Alt+Space was not grabbed again beside it.
    EXPECT_EQ(grabber.grabbed, QList<QKeyCombination>{QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_B)});
    EXPECT_FALSE(press(recorder, Qt::NoModifier, Qt::Key_Z)) << "keys pass when not recording";
}

// Four ways to end without a new combination. Escape and loss of focus keep the stored shortcut,
// while Backspace and clearShortcut() store an empty one.
TEST_F(RecorderTest, EscapeBackspaceFocusAndClear)
{
    ShortcutRecorder recorder(services());
    QStringList problems;
    QObject::connect(&recorder, &ShortcutRecorder::problemChanged, [&](const QString& p) { problems << p; });

    recorder.startRecording();
    press(recorder, Qt::ShiftModifier, Qt::Key_A);
    EXPECT_EQ(problems.last(), "Додайте хоча б одну з клавіш Ctrl, Alt або Meta.");
    press(recorder, Qt::NoModifier, Qt::Key_Escape);
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(problems.last(), "Додайте хоча б одну з клавіш Ctrl, Alt або Meta.") << "Escape leaves the problem";
    EXPECT_EQ(stored(), "(default)");
    // Leaving by Escape must also end the suspension, not only the recording.
    EXPECT_EQ(hotkey.registration(), GlobalShortcuts::Registration::Active);

    recorder.startRecording();
    recorder.focusLost();
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(stored(), "(default)");

    recorder.startRecording();
    press(recorder, Qt::NoModifier, Qt::Key_Backspace);
    EXPECT_EQ(recorder.title(), "Не задано");
    EXPECT_EQ(stored(), "");
    EXPECT_TRUE(grabber.grabbed.isEmpty()) << "no shortcut until a new one is recorded";

    // Sets a shortcut again so that clearShortcut() has something to remove, this time without
    // recording.
    hotkey.changeShortcut(altSpace);
    recorder.clearShortcut();
    EXPECT_EQ(recorder.title(), "Не задано");
    EXPECT_EQ(stored(), "");
}

// Two recorders on one hotkey manager, so a change made through one has to reach the title of the
// other.
TEST_F(RecorderTest, ADesktopCombinationIsRefusedAndAnotherRecorderShowsChanges)
{
    ShortcutRecorder settingsRecorder(services());
    ShortcutRecorder tourRecorder(services());
    QStringList problems;
    QObject::connect(&settingsRecorder, &ShortcutRecorder::problemChanged, [&](const QString& p) { problems << p; });

    grabber.takenElsewhere = {QKeyCombination(Qt::MetaModifier, Qt::Key_Space)};
    settingsRecorder.startRecording();
    press(settingsRecorder, Qt::MetaModifier, Qt::Key_Space);
    EXPECT_EQ(problems.last(), "Цю комбінацію вже використовує Openbox (перемикання мови введення).");

    // The spy starts after the refusal, so it counts only what the accepted combination causes.
    QSignalSpy tourTitle(&tourRecorder, &ShortcutRecorder::titleChanged);
    // No new startRecording() is needed: the refusal left the recorder recording. The title below
    // puts Meta before Ctrl, whatever the order given here.
    press(settingsRecorder, Qt::ControlModifier | Qt::MetaModifier, Qt::Key_K);
    EXPECT_GE(tourTitle.count(), 1);
    EXPECT_EQ(tourRecorder.title(), "Meta+Ctrl+K");

    // Both record at once and only one gets a key, so the new shortcut must not overwrite the
    // prompt of the other.
    tourRecorder.startRecording();
    settingsRecorder.startRecording();
    press(settingsRecorder, Qt::ControlModifier | Qt::AltModifier, Qt::Key_J);
    EXPECT_EQ(tourRecorder.title(), "Натисніть комбінацію…") << "a recording control keeps its prompt";
}

TEST_F(RecorderTest, ARecorderClosedWhileRecordingGivesTheShortcutBack)
{
    auto recorder = std::make_unique<ShortcutRecorder>(services());
    recorder->startRecording();
    // An assertion that stops the test: had the grab never been given up, finding it after the
    // reset would prove nothing.
    ASSERT_TRUE(grabber.grabbed.isEmpty()) << "suspended while recording";
    // Destroys the recorder in the middle of recording, with no key press or loss of focus to end
    // it first.
    recorder.reset();
    EXPECT_EQ(grabber.grabbed, QList<QKeyCombination>{altSpace});
    grabber.release(altSpace);
    EXPECT_EQ(panelShows, 1) << "the shortcut opens the panel again";
}

TEST_F(RecorderTest, SettingsViewModel)
{
    // A login item that refuses changes until it works.
    struct Login : LoginItem {
        bool enabled = false;
        bool works = false;
        int calls = 0;
        bool isEnabled() const override { return enabled; }
        bool setEnabled(bool on) override
        {
            ++calls;
            // While `works` is false the state stays as it was and the call reports failure,
            // though it is still counted.
            if (works)
                enabled = on;
            return works;
        }
    } login;
    bool& loginWorks = login.works;
    int& loginCalls = login.calls;
    SettingsViewModel model({preferences, hotkey, services(), login, {}, nullptr, ""});
    // The login switch goes back to the real state when the change fails.
    model.setLaunchAtLogin(true);
    EXPECT_FALSE(model.launchAtLogin());
    EXPECT_EQ(loginCalls, 2) << "the value set back passes through once more";
    loginWorks = true;
    model.setLaunchAtLogin(true);
    EXPECT_TRUE(model.launchAtLogin());

    // The template aids.
    preferences.setCustomTemplate("«{text}»");
    model.appendToTemplate("{verse}");
    EXPECT_EQ(preferences.customTemplate(), "«{text}»{verse}");
    // The sample verse is John 3:16. An unknown placeholder such as {verze} stays as typed, and an
    // empty template gives an empty example.
    const std::pair<QString, QString> examples[] = {
        {"«{text}»{verse}", "«текст вірша»16"},
        {"{book} {chapter}:{verse} — {reference}", "Івана 3:16 — Івана 3:16"},
        {"{verze} {text}", "{verze} текст вірша"},
        {"", ""},
    };
    for (const auto& [templateText, example] : examples)
        EXPECT_EQ(SettingsViewModel::customTemplateExample(templateText), example) << qPrintable(templateText);

    // The About facts and the cheat sheet's shortcut.
    EXPECT_EQ(model.version(), "?");
    EXPECT_TRUE(model.author().contains("Lampstride"));
    // A fixed number of rows, to be changed here whenever the cheat sheet gains or loses one.
    EXPECT_EQ(model.cheatSheet().size(), 13);
    EXPECT_EQ(model.cheatSheet().first().toMap().value("key"), "Alt+Space");
    // Removes the shortcut while the model lives: both the text and the first row must follow the
    // manager rather than keep what they showed before.
    hotkey.changeShortcut(std::nullopt);
    EXPECT_EQ(model.hotkeyText(), "не задано");
    EXPECT_EQ(model.cheatSheet().first().toMap().value("key"), "не задано");
    // The menu as the user reads it: the five formats in order, each once, Custom last.
    QStringList titles;
    QList<int> values;
    for (const QVariant& kind : model.formatKinds()) {
        titles.append(kind.toMap().value("title").toString());
        values.append(kind.toMap().value("value").toInt());
    }
    EXPECT_EQ(titles, QStringList({"Текст + посилання", "Посилання + текст", "Посилання окремим рядком", "Тільки текст",
                                   "Власний шаблон"}));
    // A set drops repeated values, so equal sizes mean that no two formats share one.
    EXPECT_EQ(QSet<int>(values.begin(), values.end()).size(), values.size()) << "each kind once";
    // Ties the last title, the custom template, to the value that customFormatKind() returns.
    EXPECT_EQ(values.last(), SettingsViewModel::customFormatKind());
}
