/*
 * Runs the controller of the guided tour against a fake window and a test rig, checking when a
 * tour exists and when it takes over the program's shortcut and insertions. The controller gets
 * its window from a factory in the fixture, which hands over ownership and keeps a plain pointer
 * so that tests can hide or close the window. Window calls are logged as strings in one shared
 * list, so tests can check what happened and when. The last test needs no tour: it checks the
 * launch decision against stored values alone.
 */
#include "OnboardingController.h"

#include "OnboardingTestRig.h"

#include <gtest/gtest.h>

namespace {

using Step = OnboardingModel::Step;

// The tour window as the controller sees it; closing it reports to the owner as the
// real window does.
class FakeOnboardingWindow : public OnboardingWindow {
public:
    FakeOnboardingWindow(OnboardingController& owner, QStringList& events) : m_owner(owner), m_events(events) {}
    // Writes to the fixture's list even during teardown, so that list has to outlive the window.
    ~FakeOnboardingWindow() override { m_events << "window gone"; }

    void present() override
    {
        visible = true;
        m_events << "present";
    }
    bool isVisible() const override { return visible; }
    // Only logs the request. The test calls closeByUser() itself to complete the closing, which
    // lets it look at the state in between.
    void fadeOutAndClose() override { m_events << "fade out"; }
    void closeByUser() { m_owner.windowClosed(); }

    bool visible = false;

private:
    OnboardingController& m_owner;
    QStringList& m_events;
};

class OnboardingControllerTest : public ::testing::Test {
protected:
    OnboardingControllerTest()
        : controller({rig.services(), rig.store, [this](OnboardingModel&, OnboardingController& owner) {
                          // The plain pointer is taken before ownership moves to the caller. It is
                          // replaced each time a window is made, and is valid only while that
                          // window lives.
                          auto made = std::make_unique<FakeOnboardingWindow>(owner, events);
                          window = made.get();
                          return made;
                      }})
    {
    }

    // The controller is declared last so that it is destroyed first: a window it still holds logs
    // to events as it goes, and its factory uses the members above.
    OnboardingTestRig rig;
    QStringList events;
    FakeOnboardingWindow* window = nullptr;
    OnboardingController controller;
};

TEST_F(OnboardingControllerTest, WithNoTourBothHooksAnswerNo)
{
    EXPECT_FALSE(controller.isVisible());
    EXPECT_FALSE(controller.interceptHotkey());
    EXPECT_FALSE(controller.consumeInsertion("текст"));
    EXPECT_EQ(controller.model(), nullptr);
}

TEST_F(OnboardingControllerTest, OpeningStartsAFreshTourAndShowingAgainKeepsIt)
{
    controller.show();
    ASSERT_NE(controller.model(), nullptr);
    EXPECT_TRUE(controller.isVisible());
    EXPECT_EQ(events, QStringList{"present"});
    EXPECT_EQ(rig.scheduler.pendingCount(), 1u) << "the model was started: its permission poll waits";

    controller.model()->go(Step::Practice);
    OnboardingModel* first = controller.model();
    controller.show();
    EXPECT_EQ(controller.model(), first);
    EXPECT_EQ(controller.model()->step(), Step::Practice) << "the open tour keeps its page";

    window->closeByUser();
    EXPECT_EQ(controller.model(), nullptr);
    controller.show();
    EXPECT_EQ(controller.model()->step(), Step::Welcome) << "a new opening starts from the beginning";
}

TEST_F(OnboardingControllerTest, AHeldWindowThatIsNotShownCountsAsNoTour)
{
    controller.show();
    controller.model()->go(Step::Hotkey);
    // Hidden without windowClosed(), so the controller has not been told that the tour ended.
    window->visible = false;
    EXPECT_FALSE(controller.interceptHotkey());
    EXPECT_FALSE(controller.consumeInsertion("текст"));

    // Showing again builds a new tour in place of the hidden one.
    controller.show();
    EXPECT_EQ(controller.model()->step(), Step::Welcome);
    EXPECT_TRUE(events.contains("window gone"));
}

TEST_F(OnboardingControllerTest, TheShortcutPageTakesEveryPress)
{
    controller.show();
    OnboardingModel& model = *controller.model();
    // Counts through the pages as integers, so the steps must be consecutive from Welcome to Done.
    for (int step = Step::Welcome; step <= Step::Done; ++step) {
        model.go(step);
        EXPECT_EQ(controller.interceptHotkey(), step == Step::Hotkey) << step;
    }
    model.go(Step::Hotkey);
    EXPECT_TRUE(controller.interceptHotkey());
    // One press was taken in the loop, on the Hotkey page, and one just above; presses on the
    // other pages are not counted.
    EXPECT_EQ(model.hotkeyPressCount(), 2);
    EXPECT_TRUE(model.hotkeyVerified());
}

TEST_F(OnboardingControllerTest, ThePracticePageTakesTheInsertionAndComesToTheFront)
{
    controller.show();
    OnboardingModel& model = *controller.model();
    for (int step = Step::Welcome; step <= Step::Done; ++step) {
        model.go(step);
        // Drops the "present" logged by show() or an earlier page, leaving only what this
        // insertion causes.
        events.clear();
        const bool taken = controller.consumeInsertion("«вірш» (Ів 3:16)");
        EXPECT_EQ(taken, step == Step::Practice) << step;
        EXPECT_EQ(events, taken ? QStringList{"present"} : QStringList{}) << step;
    }
    EXPECT_EQ(model.practiceText(), "«вірш» (Ів 3:16)");
    EXPECT_EQ(model.confettiTrigger(), 1);
}

TEST_F(OnboardingControllerTest, EveryCloseRecordsTheTourAsSeen)
{
    // The final button: the window fades out, then closes.
    controller.show();
    controller.model()->go(Step::Done);
    controller.model()->next();
    EXPECT_TRUE(events.contains("fade out"));
    EXPECT_FALSE(rig.store.integerValue(OnboardingController::versionSeenKey).has_value()) << "not before it closed";
    window->closeByUser();
    EXPECT_EQ(rig.store.integerValue(OnboardingController::versionSeenKey), 1);

    // Closed from the title bar after Skip: recorded too; the login item untouched.
    rig.store.setInteger(OnboardingController::versionSeenKey, 0);
    // Finishing the first tour may have logged a login item change, which would spoil the check
    // below.
    rig.calls.clear();
    controller.show();
    controller.model()->skip();
    window->closeByUser();
    EXPECT_EQ(rig.store.integerValue(OnboardingController::versionSeenKey), 1);
    EXPECT_TRUE(rig.calls.isEmpty()) << "the login item is left as it was";
    EXPECT_EQ(rig.scheduler.pendingCount(), 0u) << "the closed tour's model no longer polls";
}

TEST(OnboardingLaunch, OpensUntilVersionOneWasSeen)
{
    const std::pair<std::optional<qint64>, bool> cases[] = {
        {std::nullopt, true}, {0, true}, {-3, true}, {1, false}, {2, false},
    };
    for (const auto& [stored, opens] : cases) {
        MemorySettingsStore store;
        // No value leaves the key unset, which is a separate case from a stored 0.
        if (stored)
            store.setInteger(OnboardingController::versionSeenKey, *stored);
        EXPECT_EQ(OnboardingController::shouldShowOnLaunch(store), opens) << stored.value_or(-99);
    }
}

}  // namespace
