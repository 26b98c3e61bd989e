/*
 * Follows the catching of a single creature: how long it takes, what happens to progress when the
 * player looks away, and what holds a catch back. Most tests go through Target, which pins the
 * creature and takes the place of the sight by editing the manager's list and starting or ending
 * the interaction. The stage then runs frames, and the outcome is read from the capture timer, the
 * bar or badge, and the creature itself. The last test leaves the creature free to walk, since it
 * is about its flight.
 */
#include <gtest/gtest.h>

#include "creatures/CreatureCaptureController.h"
#include "creatures/CreatureFleeingState.h"
#include "creatures/CreatureFollowState.h"
#include "creatures/CreatureUIController.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "support/creatures/CreatureStage.h"

using namespace creaturetest;

namespace {

// A creature held in place in front of the player, whose capture the test starts and stops as the
// cone's trigger would.
struct Target {
    CreatureStage& stage;
    CreatureStateController& creature;
    CreatureCaptureController& capture;

    Target(CreatureStage& world, const char* id)
        : stage(world),
          creature(world.Spawn(id, {0, 0, 3})),
          capture(*creature.GetComponent<CreatureCaptureController>()) {
        // The agent comes on during the first frames, so it is switched off after them; done
        // earlier, it could come on again and let the creature walk off.
        stage.Frames(2);
        creature.GetComponent<NavAgent>()->SetEnabled(false);
    }
    void SetInSight(bool seen) {
        auto& inRange = stage.manager->inRangeCreatures;
        // Removing the creature first keeps it in the list once at most, even when it is reported
        // seen twice in a row.
        std::erase(inRange, Ref<CreatureStateController>(creature));
        if (seen)
            inRange.emplace_back(creature);
    }
    void Look() {
        SetInSight(true);
        capture.Interact();
    }
    void LookAway() {
        SetInSight(false);
        capture.EndInteraction();
    }
    // The search includes inactive objects: the bar is hidden while nobody looks, and the tests
    // need to reach it then too.
    Slider& Bar() const { return *creature.GetSceneObject().GetComponentInChildren<Slider>(true); }
};

}  // namespace

// The expected time is 3 s less the efficiency, but no less than 1 s: 1 gives 2 s, 2.5 would give
// 0.5 s and is raised to 1 s, and 5 would fall below zero and is raised as well.
TEST(Capture, TheCatchTimeIsTheSpeciesTimeLessTheEfficiencyButAtLeastOneSecond) {
    struct Case {
        float efficiency;
        float timeout;
    };
    // An elephant takes 3 s.
    for (const Case& c : {Case{0, 3}, Case{1, 2}, Case{2.5f, 1}, Case{5, 1}}) {
        SCOPED_TRACE(c.efficiency);
        CreatureStage stage(
            CreatureStage::With([&](CreatureStage::Settings& s) { s.efficiency = c.efficiency; }));
        Target target(stage, "elephant");
        target.Look();
        stage.Frames(3);
        EXPECT_FLOAT_EQ(target.capture.Timeout(), c.timeout);
        EXPECT_FLOAT_EQ(target.Bar().MaxValue(), c.timeout);
        // Of the three frames run so far, two go to starting up, so at 60 frames a second the
        // timer is about 0.08 s short here and about 0.12 s past the timeout after the next step.
        stage.Seconds(c.timeout - 0.1);
        EXPECT_FALSE(target.creature.wasCaptured);
        stage.Seconds(0.2);
        EXPECT_TRUE(target.creature.wasCaptured);
    }
}

TEST(Capture, ProgressCarriesOverLessTheTimeSpentAway) {
    CreatureStage stage;
    Target target(stage, "elephant");
    target.Look();
    stage.Seconds(2.0 + 2.0 / 60);  // begin and transition frames, then 2 s of catching
    EXPECT_NEAR(target.capture.timer, 2.0f, 0.02f);
    EXPECT_TRUE(target.Bar().GetSceneObject().ActiveSelf());
    target.LookAway();
    stage.Seconds(1.5);
    EXPECT_FALSE(target.Bar().GetSceneObject().ActiveSelf());
    // Of the 2 s gathered, 1.5 s away leave 0.5 s. Another 2.4 s bring it to 2.9 s, just under the
    // elephant's 3 s, and the last 0.15 s carry it over.
    target.Look();
    stage.Frames(2);
    EXPECT_NEAR(target.capture.timer, 0.5f, 0.05f);
    stage.Seconds(2.4);
    EXPECT_FALSE(target.creature.wasCaptured);
    stage.Seconds(0.15);
    EXPECT_TRUE(target.creature.wasCaptured);
}

TEST(Capture, NothingIsCaughtWhileTheGroupIsFullAndTheBarHides) {
    CreatureStage stage(CreatureStage::With([&](CreatureStage::Settings& s) {
        s.capacity = 1;
        s.counts = {{"beetle", 1}};
    }));
    Target target(stage, "elephant");
    target.Look();
    // Twice the elephant's catch time, so too little time cannot explain why it is still free.
    stage.Seconds(6);
    EXPECT_FALSE(target.creature.wasCaptured);
    EXPECT_FALSE(target.Bar().GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(target.capture.timer, 0.0f);
    // Room again: the catch goes ahead.
    stage.capacity->SetLevel(1);
    // Look is not called again: the interaction begun while the group was full is still on and
    // resumes by itself. Time spent looking earlier was not saved up, so a full 3 s is needed.
    stage.Seconds(3.1);
    EXPECT_TRUE(target.creature.wasCaptured);
}

TEST(Capture, ACreatureTooHighForTheHuntingLevelShowsItsLockWithTheLevelNeeded) {
    CreatureStage stage;
    Target target(stage, "bat");
    target.Look();
    stage.Seconds(5);
    EXPECT_FALSE(target.creature.wasCaptured);
    auto* badge = target.creature.GetSceneObject().GetComponentInChildren<CreatureUIController>(true);
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->locker->ActiveSelf());
    EXPECT_EQ(badge->catchingLevelText->Text(), "2");
    target.LookAway();
    stage.Frames(2);
    EXPECT_FALSE(badge->locker->ActiveSelf());
    // Looking away hides the lock but leaves its text as it was.
    EXPECT_EQ(badge->catchingLevelText->Text(), "2");
}

TEST(Capture, AWanderingCreatureInSightFleesAwayFromThePlayerAndFollowsTheMomentItIsCaught) {
    CreatureStage stage;
    // Spawned without Target, which would switch off the agent the beetle needs for running.
    auto& beetle = stage.Spawn("beetle", {0, 0, 3});
    auto& capture = *beetle.GetComponent<CreatureCaptureController>();
    stage.Frames(3);
    stage.manager->inRangeCreatures = {&beetle};
    capture.Interact();
    stage.Frames(3);
    EXPECT_NE(dynamic_cast<CreatureFleeingState*>(beetle.CurrentState()), nullptr);
    // The player stands at the origin, so the length of the position is the distance from the
    // player.
    const float start = glm::length(beetle.GetTransform().Position());
    stage.Seconds(1);
    EXPECT_GT(glm::length(beetle.GetTransform().Position()), start + 1.5f) << "it runs away from the player";
    EXPECT_NE(dynamic_cast<CreatureFleeingState*>(beetle.CurrentState()), nullptr);
    // Together with the 1 s and three frames above this makes 2.65 s, enough for the 2.5 s catch
    // even after the frames it takes to start.
    stage.Seconds(1.6);  // a beetle takes 2.5 s
    EXPECT_TRUE(beetle.wasCaptured);
    EXPECT_NE(dynamic_cast<CreatureFollowState*>(beetle.CurrentState()), nullptr);
}
