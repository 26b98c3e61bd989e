/*
 * Drives the tutorial manager through launches, restarts, steps back and completion, and checks
 * its hint panel and compass. Most tests queue ProbeActions, which finish when their ready flag is
 * set, and step the engine to let the manager move on. Progress is kept in a temporary folder, so
 * a second Launch on the same folder acts as a restart, and the first one is closed by its block
 * before that. The manager's panel, compass and target are assigned by the tests, which then move
 * the target or switch objects and look at the result after a step.
 */
#include <gtest/gtest.h>

#include "foundation/GameManager.h"
#include "idle/UpgradeController.h"
#include "onboarding/GateOnboardingActions.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiFactory.h"
#include "support/onboarding/OnboardingFixture.h"

using onboarding_test::Launch;
using onboarding_test::ProbeAction;

namespace {

// Passed into a launch's build callback to add probes under the root and remember them in order.
// The pointers belong to that launch's scene, so a relaunch takes a new Steps.
struct Steps {
    std::vector<ProbeAction*> probes;

    // Adds to the list, so the index in probes matches the action index just when the probes come
    // first under the root; an action added earlier shifts it.
    void operator()(Launch& launch, platform::Transform& root, int count) {
        for (int i = 0; i < count; ++i)
            probes.push_back(&launch.Add<ProbeAction>(root, "Step"));
    }
};

}  // namespace

TEST(OnboardingManager, FreshInstallStartsAtZeroAndARestartResumesAtTheStoredAction) {
    TempDataFolder folder;
    {
        Steps steps;
        Launch launch(folder.Path(), [&](Launch& l, platform::Transform& root) { steps(l, root, 5); });
        EXPECT_EQ(launch.manager->actionIndex, 0);
        EXPECT_EQ(launch.manager->CurrentAction(), steps.probes[0]);
        EXPECT_EQ(steps.probes[0]->executed, 1);
        EXPECT_EQ(steps.probes[0]->GetSceneObject().Name(), "0. ProbeAction");
        // One probe is made ready per step. The one after it is not ready, so the manager advances
        // by exactly one action and ends at 3.
        for (int i = 0; i < 3; ++i) {
            steps.probes[i]->ready = true;
            launch.engine.Step();
        }
        // What is stored is the index of the action now running, not of the last one finished.
        EXPECT_EQ(launch.Stored(), 3);
        EXPECT_EQ(steps.probes[3]->executed, 1);
    }
    Steps steps;
    Launch launch(folder.Path(), [&](Launch& l, platform::Transform& root) { steps(l, root, 5); });
    EXPECT_EQ(launch.manager->actionIndex, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(steps.probes[i]->IsDone());
        EXPECT_EQ(steps.probes[i]->executed, 0) << "done actions do not run again";
    }
    EXPECT_FALSE(steps.probes[3]->IsDone());
    EXPECT_TRUE(steps.probes[3]->IsCurrent());
    EXPECT_EQ(steps.probes[3]->executed, 1) << "the stored action starts over";
}

TEST(OnboardingManager, AnActionAlreadyMetCompletesAtOnceAndTheNextRunsInTheSameFrame) {
    TempDataFolder folder;
    Steps steps;
    Launch launch(folder.Path(), [&](Launch& l, platform::Transform& root) {
        steps(l, root, 3);
        // Set during the build, so the condition is already met when the manager starts the
        // action.
        steps.probes[0]->ready = true;
    });
    EXPECT_TRUE(steps.probes[0]->IsDone());
    EXPECT_TRUE(steps.probes[1]->IsCurrent());
    EXPECT_EQ(steps.probes[1]->executed, 1);
    EXPECT_EQ(launch.Stored(), 1);

    // Two met in a row go in one call.
    steps.probes[2]->ready = true;
    steps.probes[1]->ready = true;
    launch.engine.Step();
    // An index equal to the number of actions, here 3, means the tutorial is over.
    EXPECT_EQ(launch.manager->actionIndex, 3);
    EXPECT_FALSE(launch.manager->Active());
}

TEST(OnboardingManager, TheHintShowsTheCurrentStepsTextAndHidesForStepsWithoutOne) {
    TempDataFolder folder;
    Steps steps;
    Launch launch(folder.Path(), [&](Launch& l, platform::Transform& root) {
        steps(l, root, 3);
        steps.probes[1]->hint = "Catch two";
    });
    platform::Scene& scene = launch.engine.GetScene();
    platform::SceneObject& panel = scene.CreateObject("Hint");
    platform::TextLabel& text =
        scene.CreateObject("Text", &panel.GetTransform()).AddComponent<platform::TextLabel>();
    launch.manager->hintPanel = &panel;
    launch.manager->hintText = &text;

    // The index has to be that of the current action; a later probe made ready would not move the
    // manager on by itself.
    const auto finishCurrent = [&](int index) {
        steps.probes[index]->ready = true;
        launch.engine.Step();
    };
    platform::SceneObject& cards = scene.CreateObject("Upgrades");
    // The cards start closed, otherwise they would take the hint's place as soon as the second
    // step begins.
    cards.SetActive(false);
    launch.manager->hintGivesWayTo = {platform::Ref<platform::SceneObject>(&cards)};
    finishCurrent(0);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(text.Text(), "Catch two");
    cards.SetActive(true);
    launch.engine.Step();
    EXPECT_FALSE(panel.ActiveSelf()) << "the open upgrade cards take the hint's place";
    cards.SetActive(false);
    launch.engine.Step();
    EXPECT_TRUE(panel.ActiveSelf());
    finishCurrent(1);
    EXPECT_FALSE(panel.ActiveSelf()) << "the next step has no hint";
    // The panel is hidden already at this point, so it is switched on by hand to prove that ending
    // the tutorial hides it.
    panel.SetActive(true);
    finishCurrent(2);
    EXPECT_FALSE(panel.ActiveSelf()) << "the tutorial is over";
}

// The tutorial's closing moment comes once, when its last step is done while it runs; a launch that
// finds it finished stays quiet.
TEST(OnboardingManager, FinishingTheLastStepRaisesTheDoneEventOnce) {
    TempDataFolder folder;
    {
        Steps steps;
        Launch launch(folder.Path(), [&](Launch& l, platform::Transform& root) { steps(l, root, 2); });
        int done = 0;
        launch.manager->onTutorialDone.AddListener([&] { ++done; });
        steps.probes[0]->ready = true;
        launch.engine.Step();
        EXPECT_EQ(done, 0);
        steps.probes[1]->ready = true;
        // Stepping three frames instead of one would expose an event raised again on later frames.
        launch.engine.StepFrames(3);
        EXPECT_EQ(done, 1);
    }
    Steps steps;
    int done = 0;
    // The listener goes in through the callback that receives the manager. If it were added after
    // the launch, an event raised during the launch would go unnoticed and the test would pass for
    // the wrong reason.
    Launch launch(
        folder.Path(), [&](Launch& l, platform::Transform& root) { steps(l, root, 2); },
        [&](OnboardingManager& manager) { manager.onTutorialDone.AddListener([&] { ++done; }); });
    launch.engine.StepFrames(3);
    EXPECT_FALSE(launch.manager->Active());
    EXPECT_EQ(done, 0);
}

// With four actions, Complete stores 5, one more than the index an ended tutorial has. The next
// launch brings that back to 4, the number of actions, and runs none of them.
TEST(OnboardingManager, CompleteStoresTheCountPlusOneAndTheNextLaunchIsFinished) {
    TempDataFolder folder;
    {
        Steps steps;
        Launch launch(folder.Path(), [&](Launch& l, platform::Transform& root) { steps(l, root, 4); });
        launch.manager->Complete();
        EXPECT_EQ(launch.Stored(), 5);
        EXPECT_FALSE(steps.probes[0]->IsCurrent());
    }
    Steps steps;
    Launch launch(folder.Path(), [&](Launch& l, platform::Transform& root) { steps(l, root, 4); });
    EXPECT_EQ(launch.manager->actionIndex, 4);
    EXPECT_FALSE(launch.manager->Active());
    for (const ProbeAction* probe : steps.probes)
        EXPECT_EQ(probe->executed, 0);
}

TEST(OnboardingManager, PreviousActionStepsBackAndRunsItAgain) {
    TempDataFolder folder;
    Steps steps;
    Launch launch(folder.Path(), [&](Launch& l, platform::Transform& root) { steps(l, root, 3); });
    launch.manager->PreviousAction();  // at the first action nothing changes
    EXPECT_EQ(launch.manager->actionIndex, 0);
    steps.probes[0]->ready = true;
    launch.engine.Step();
    // Cleared before going back, because a condition still met would finish the action again at
    // once.
    steps.probes[0]->ready = false;
    launch.manager->PreviousAction();
    // The stored index moves back too, so a restart would resume at the action that is being
    // repeated.
    EXPECT_EQ(launch.Stored(), 0);
    EXPECT_FALSE(steps.probes[0]->IsDone());
    EXPECT_TRUE(steps.probes[0]->IsCurrent());
    EXPECT_FALSE(steps.probes[1]->IsCurrent());
    // Once at launch and once for the repeat.
    EXPECT_EQ(steps.probes[0]->executed, 2);
}

// Stepping back into the finished tutorial runs its last action again as not done, the state a
// restart at that step gives it: a gate watching it shuts until it is done once more.
TEST(OnboardingManager, PreviousActionIntoTheFinishedTutorialRunsTheLastActionAsNotDone) {
    TempDataFolder folder;
    Steps steps;
    platform::SceneObject* door = nullptr;
    Launch launch(folder.Path(), [&](Launch& l, platform::Transform& root) {
        door = &l.engine.GetScene().CreateObject("Door");
        // The gate is added ahead of the probes and so is action 0, which makes probes[1] action
        // 2, the last one. It can watch an action that comes after it.
        auto& gate = l.Add<SetActiveAfterOnboardingAction>(root, "Gate");
        steps(l, root, 2);
        gate.action = steps.probes[1];
        gate.targetObjects = {door};
    });
    // With both probes ready, the manager runs through to the end and the gate has opened the
    // door.
    for (ProbeAction* probe : steps.probes)
        probe->ready = true;
    launch.engine.StepFrames(3);
    ASSERT_FALSE(launch.manager->Active());
    ASSERT_TRUE(door->ActiveSelf());

    steps.probes[1]->ready = false;
    launch.manager->PreviousAction();
    // Index 2 is the place of probes[1] behind the gate and probes[0].
    EXPECT_EQ(launch.Stored(), 2);
    EXPECT_TRUE(steps.probes[1]->IsCurrent());
    EXPECT_FALSE(steps.probes[1]->IsDone());
    EXPECT_EQ(steps.probes[1]->executed, 2);
    // The gate goes on following its action after it has been passed itself, and shuts the door on
    // the next step.
    launch.engine.Step();
    EXPECT_FALSE(door->ActiveSelf());

    steps.probes[1]->ready = true;
    launch.engine.StepFrames(2);
    EXPECT_TRUE(door->ActiveSelf());
}

TEST(OnboardingManager, GateKeepsItsObjectsHiddenThroughItsActionAndShowsThemAfterAlsoOnRelaunch) {
    TempDataFolder folder;
    // Makes the build callback for both launches. The closure refers to the caller's variables, so
    // these are declared before the Launch and filled in while it is built.
    auto build = [](Steps& steps, platform::SceneObject*& door, IdleFramework::UpgradeController*& upgrade) {
        return [&](Launch& l, platform::Transform& root) {
            steps(l, root, 6);
            door = &l.engine.GetScene().CreateObject("Door");
            upgrade =
                &l.engine.GetScene().CreateObject("Speed").AddComponent<IdleFramework::UpgradeController>();
            auto& show = l.Add<SetActiveAfterOnboardingAction>(root, "Gate");
            show.action = steps.probes[5];
            // The null entry checks that a gate passes over an empty target and still handles the
            // door.
            show.targetObjects = {door, nullptr};
            auto& unlock = l.Add<UnlockUpgradeAfterOnboardingAction>(root, "Unlock");
            unlock.action = steps.probes[5];
            unlock.upgrade = upgrade;
        };
    };
    {
        Steps steps;
        platform::SceneObject* door = nullptr;
        IdleFramework::UpgradeController* upgrade = nullptr;
        Launch launch(folder.Path(), build(steps, door, upgrade));
        // The six probes take children 0 to 5, so the gate is child 6 and the unlock action child
        // 7.
        EXPECT_EQ(steps.probes[5]->GetTransform().Parent()->GetChild(6).Owner().Name(),
                  "6. Set active after (ProbeAction)");
        // A probe made ready at the end of one round is completed by the step of the next. In the
        // last round the gates are therefore checked while action 5 is running and not yet ready.
        for (int i = 0; i < 6; ++i) {
            launch.engine.Step();
            EXPECT_FALSE(door->ActiveSelf()) << "during action " << i;
            EXPECT_FALSE(upgrade->UnlockedSelf());
            steps.probes[i]->ready = true;
        }
        launch.engine.Step();
        launch.engine.Step();
        EXPECT_TRUE(door->ActiveSelf());
        EXPECT_TRUE(upgrade->UnlockedSelf());
        // Six probes and two gates: the gates count as actions and are passed like the others.
        EXPECT_EQ(launch.manager->actionIndex, 8);
    }
    Steps steps;
    platform::SceneObject* door = nullptr;
    IdleFramework::UpgradeController* upgrade = nullptr;
    Launch launch(folder.Path(), build(steps, door, upgrade));
    // No probe has to run again: the restored progress alone counts the watched action as done,
    // and one step opens both gates.
    launch.engine.Step();
    EXPECT_TRUE(door->ActiveSelf());
    EXPECT_TRUE(upgrade->UnlockedSelf());
}

TEST(OnboardingManager, ToggleWaitsRealSecondsWhateverTheGameSpeed) {
    TempDataFolder folder;
    ToggleObjectOnboardingAction* toggle = nullptr;
    platform::SceneObject* hint = nullptr;
    std::vector<bool> toggled;
    Launch launch(folder.Path(), [&](Launch& l, platform::Transform& root) {
        hint = &l.engine.GetScene().CreateObject("Hint");
        toggle = &l.Add<ToggleObjectOnboardingAction>(root, "Toggle");
        toggle->targetObject = hint;
        toggle->delay = 2;
        toggle->active = false;
        toggle->onToggle.AddListener([&](bool active) { toggled.push_back(active); });
        // The two scales pull in opposite directions, so a delay that followed either one would
        // miss the window checked below: 2 s would pass in 0.4 s of real time at speed 5, and in 8
        // s at speed 0.25.
        platform::Tweens().SetTimeScale(5);
        platform::Time::SetTimeScale(0.25f);
    });
    EXPECT_EQ(toggle->GetSceneObject().Name(), "0. Toggle Hint");
    // 115 frames are about 1.92 s, just short of the delay of 2 s; the 10 frames after them bring
    // it to about 2.08 s.
    launch.engine.StepFrames(115);  // 1/60 s of real time each
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_TRUE(toggled.empty());
    launch.engine.StepFrames(10);
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_EQ(toggled, std::vector<bool>{false});
    EXPECT_FALSE(launch.manager->Active());
    // The game's time scale is a static setting and not part of this launch, so it is put back to
    // normal speed for the tests that follow.
    platform::Time::SetTimeScale(1);
}

namespace {

// A camera at the origin looking along +Z, the player beside it, the compass on the player and a
// target the test moves about.
struct Pointers {
    // Both objects belong to the launch's scene and are filled in by the call operator, so they
    // are valid once the Launch has been built.
    platform::SceneObject* target = nullptr;
    platform::SceneObject* compass = nullptr;

    void operator()(Launch& l, platform::Transform& root) {
        platform::Scene& scene = l.engine.GetScene();
        scene.CreateObject("Camera").AddComponent<platform::Camera>();
        target = &scene.CreateObject("Target");
        // 20 units straight ahead of the camera, so the target starts in the middle of the view.
        target->GetTransform().SetPosition({0, 0, 20});
        compass = &scene.CreateObject("Compass");
        // The arrow is the compass's first child; the compass test fetches it by that index.
        scene.CreateObject("Arrow", &compass->GetTransform());
        auto& probe = l.Add<ProbeAction>(root, "Walk");
        probe.target = target;
    }
};

}  // namespace

TEST(OnboardingManager, CompassHidesWhileTheTargetIsOnScreenAndComesBackFarAway) {
    TempDataFolder folder;
    Pointers pointers;
    Launch launch(folder.Path(), [&](Launch& l, platform::Transform& root) {
        pointers(l, root);
        l.engine.GetScene().Find("Onboarding");
    });
    OnboardingManager& manager = *launch.manager;
    manager.compass = pointers.compass;
    manager.compassArrow = &pointers.compass->GetTransform().GetChild(0).Owner();
    // The compass needs a target that is both out of view and more than this distance away. The
    // positions below test the two conditions apart: about 30 units behind, then 3 units behind,
    // then 20 units in front.
    manager.minCompassDistance = 5;
    launch.engine.Step();
    EXPECT_FALSE(pointers.compass->ActiveSelf()) << "the target is in view";

    // Behind the camera and far away: the compass shows and grows to full size in 0.3 s.
    pointers.target->GetTransform().SetPosition({3, 0, -30});
    launch.engine.Step();
    EXPECT_TRUE(pointers.compass->ActiveSelf());
    EXPECT_TRUE(manager.CompassShown());
    // Slightly longer than the growth, so the scale has reached its end value.
    launch.engine.RunFor(0.35);
    EXPECT_NEAR(pointers.compass->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    const glm::vec3 facing = pointers.compass->GetTransform().Forward();
    // The compass turns about the vertical axis and stays level while it points at the target; a
    // dot product above 0.999 allows an error of under 3 degrees.
    EXPECT_NEAR(facing.y, 0.0f, 1e-4f);
    EXPECT_GT(glm::dot(facing, glm::normalize(glm::vec3(3, 0, -30))), 0.999f);

    // Off screen but close: no compass.
    pointers.target->GetTransform().SetPosition({0, 0, -3});
    launch.engine.Step();
    // CompassShown turns false at once, while the object shrinks to nothing over the following
    // time. That is why the scale is checked later.
    EXPECT_FALSE(manager.CompassShown());
    launch.engine.RunFor(0.35);
    EXPECT_NEAR(pointers.compass->GetTransform().LocalScale().x, 0.0f, 1e-4f);

    pointers.target->GetTransform().SetPosition({0, 0, 20});
    launch.engine.Step();
    EXPECT_FALSE(pointers.compass->ActiveSelf());
}

TEST(OnboardingManager, TheHintMovesToTheOtherEndOfTheScreenWhileTheTargetShowsBehindIt) {
    // The limit of 360 below is half of this height, so with another screen size the remaining
    // checks would mean nothing.
    ASSERT_EQ(platform::Screen::Size(), glm::vec2(1280, 720));
    TempDataFolder folder;
    Pointers pointers;
    Launch launch(folder.Path(), [&](Launch& l, platform::Transform& root) {
        pointers(l, root);
        // The probe needs a text, because the manager hides the panel for a step without one.
        root.Owner().GetComponentInChildren<ProbeAction>()->hint = "Walk there";
    });
    // Under the top bar, as the island places it.
    platform::Canvas& canvas = platform::ui::CreateCanvas(launch.engine.GetScene(), "Screen");
    // Anchored to the top centre and placed 200 units below it; the pivot set next makes that
    // offset count from the panel's upper edge.
    platform::RectTransform& panel =
        platform::ui::CreateRect(canvas.GetTransform(), "Hint", {0.5f, 1}, {0, -200}, {940, 84});
    panel.SetPivot({0.5f, 1});
    launch.manager->hintPanel = &panel.GetSceneObject();
    // Moves the target, lets the manager react for one frame and tells whether the hint ended up
    // low. The hint keeps its place between calls, so the order of the calls below is part of the
    // test.
    const auto placeTarget = [&](float height) {
        pointers.target->GetTransform().SetPosition({0, height, 20});
        launch.engine.Step();
        return panel.ScreenRect().Center().y < 360;  // the hint is in the lower half
    };

    EXPECT_FALSE(placeTarget(0)) << "a target mid-screen leaves the hint where it is";
    EXPECT_TRUE(placeTarget(6.4f)) << "a target in the upper part sends it down";
    // The place at the bottom mirrors the one at the top: the offset changes from -200 to 200 and
    // the pivot from the upper edge to the lower.
    EXPECT_EQ(panel.AnchoredPosition(), glm::vec2(0, 200));
    EXPECT_EQ(panel.Pivot(), glm::vec2(0.5f, 0));
    // This starts with the hint already sent down by the call before. The target has come lower,
    // from 6.4 to 4.2, but not far enough for the hint to return.
    EXPECT_TRUE(placeTarget(4.2f)) << "close to its place the target keeps it away";
    EXPECT_FALSE(placeTarget(0)) << "clear of its place, it comes back";
    EXPECT_FALSE(placeTarget(-6.4f)) << "a target at the other end leaves it at its place";
    EXPECT_EQ(panel.AnchorMin(), glm::vec2(0.5f, 1));
    // Sends the hint down once more, so that the next call shows it coming back for a target out
    // of view.
    EXPECT_TRUE(placeTarget(6.4f));
    EXPECT_FALSE(placeTarget(-30)) << "nor does a target off screen keep it away";

    // The thing itself counts as well as the arrow floating over it.
    launch.manager->CurrentAction()->targetOffset = {0, -6.4f, 0};
    EXPECT_TRUE(placeTarget(6.4f)) << "the target under the hint, its arrow mid-screen";
}
