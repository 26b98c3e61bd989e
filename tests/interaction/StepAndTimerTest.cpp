/*
 * Measures the pace of the step controller and the timing of the timer controller. Small
 * subclasses record the frame of each step or time-out, and the tests turn frame counts into
 * seconds at 60 frames per second. The expected times carry tolerances because events can only
 * fall on whole frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "interaction/StepInteractionController.h"
#include "interaction/TimerInteractionController.h"
#include "support/interaction/InteractionStage.h"

namespace interaction_test {

// Writes down when each step happens, counted in frames from the first interacting frame.
struct Stepper : StepInteractionController {
    struct Step {
        int frame;
        float percent;
    };
    std::vector<Step> steps;
    // Starts at -1 so that the first interacting frame is counted as 0.
    int frame = -1;

    void OnInteraction() override {
        // Counted before the base class runs, because that call can trigger OnStepInteraction,
        // which stores the number.
        ++frame;
        StepInteractionController::OnInteraction();
    }
    void OnStepInteraction() override { steps.push_back({frame, CurrentStepPercent()}); }
    // Restarts the frame count for the next visit but keeps the recorded steps, so steps of
    // several visits would share one list.
    void OnInteractionEnd() override {
        frame = -1;
        StepInteractionController::OnInteractionEnd();
    }
};

constexpr float kFrame = 1.0f / 60.0f;

// Seconds from the first interacting frame to the n-th step.
float StepTime(const Stepper& stepper, size_t n) {
    // The n-th step must exist, so callers check the number of steps first.
    return stepper.steps[n].frame * kFrame;
}

TEST(StepInteraction, TheVeryFirstVisitStartsFromATimeoutOfZero) {
    Stage<Stepper> stage;
    InteractionActor& player = stage.Actor("P");
    // Before any visit the percentage is slightly below zero, unlike the 0 it returns to after a
    // visit.
    EXPECT_NEAR(stage.station->CurrentStepPercent(), -0.11f, 0.01f);
    stage.Enter(player);
    // Fifty frames are about 0.83 s, enough for the first step expected near 0.6 s.
    stage.Frames(50);
    ASSERT_FALSE(stage.station->steps.empty());
    EXPECT_NEAR(StepTime(*stage.station, 0), 0.6f, 0.03f);
    EXPECT_NEAR(stage.station->steps[0].percent, 0.38f, 0.02f);
}

TEST(StepInteraction, PaceFromRestSpeedsUpUntilAStepHappensEveryFrame) {
    Stage<Stepper> stage;
    InteractionActor& player = stage.Actor("P");
    // A visit cut short before any step leaves the timeout at minTimeout and the smoothing at rest.
    stage.Enter(player);
    stage.LeaveNow(player);
    stage.Frames(2);
    // Puts the player away from the station with its collider on and lets physics take note, so
    // that the next Enter counts as a fresh arrival.
    player.GetTransform().SetPosition({50, 0, 0});
    player.GetSceneObject().GetComponent<SphereCollider>()->SetEnabled(true);
    stage.StepPhysics();

    stage.Enter(player);
    stage.Frames(200);
    const auto& steps = stage.station->steps;
    // Guards the reads of the first and tenth steps below.
    ASSERT_GT(steps.size(), 20u);
    EXPECT_NEAR(StepTime(*stage.station, 0), 0.57f, 0.03f);
    EXPECT_NEAR(steps[0].percent, 0.41f, 0.02f);
    // Nine gaps between 0.57 s and 1.9 s average about 0.15 s, or nine frames; later ones shrink
    // to two and then one.
    EXPECT_NEAR(StepTime(*stage.station, 9), 1.9f, 0.05f);

    // Every second frame from about 2.35 s, every frame once the timeout reached its maximum.
    size_t firstEveryFrame = 0;
    // Compared exactly, since the percentage settles at 1 once the timeout is at its maximum.
    while (firstEveryFrame < steps.size() && steps[firstEveryFrame].percent != 1.0f)
        ++firstEveryFrame;
    // Without this, a pace that never reached its maximum would send the checks below past the end
    // of the list.
    ASSERT_LT(firstEveryFrame, steps.size());
    EXPECT_NEAR(StepTime(*stage.station, firstEveryFrame), 2.63f, 0.03f);
    for (size_t i = firstEveryFrame + 1; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].frame, steps[i - 1].frame + 1) << i;
        EXPECT_EQ(steps[i].percent, 1.0f) << i;
    }
    for (size_t i = 1; i < firstEveryFrame; ++i) {
        if (StepTime(*stage.station, i) > 2.36f) {
            EXPECT_LE(steps[i].frame - steps[i - 1].frame, 2) << i;
        }
    }

    stage.Leave(player);  // the pace starts over at the next visit
    EXPECT_NEAR(stage.station->CurrentStepPercent(), 0.0f, 1e-6f);
}

// A timer station that counts its time-outs.
struct Countdown : TimerInteractionController {
    static inline int everyTimeout = 0;  // of all instances, which go away when they end
    int timeouts = 0;
    uint64_t lastTimeoutFrame = 0;
    // The per-instance count serves while the instance lives; the shared one can still be read
    // after it is gone.
    void OnTimeout() override {
        ++timeouts;
        ++everyTimeout;
        lastTimeoutFrame = platform::Time::frameCount();
    }
};

TEST(TimerInteraction, FiresOnceAndEndsOrRepeatsWhileTheActorStays) {
    struct Case {
        bool repeats;
        float seconds;
        int timeouts;
        bool stillInteracting;
    };
    // With the timeout of one second, 3.5 seconds hold three time-outs when repeating. Without
    // repeating, the first one ends the interaction.
    for (const Case& c : {Case{false, 3.5f, 1, false}, Case{true, 3.5f, 3, true}}) {
        Stage<Countdown> stage;
        stage.station->repeats = c.repeats;
        InteractionActor& player = stage.Actor("P");
        stage.Enter(player);
        stage.Frames(1);  // now interacting
        const uint64_t start = platform::Time::frameCount();
        stage.engine.RunFor(c.seconds);
        EXPECT_EQ(stage.station->timeouts, c.timeouts) << c.repeats;
        EXPECT_EQ(stage.station->IsInteracting(), c.stillInteracting) << c.repeats;
        // Left out when repeating, because the last time-out is then the third and not the first.
        // If none had fired, the unsigned subtraction would wrap to a huge number and fail the
        // check.
        if (!c.repeats) {
            // In the frame in which one second has built up.
            EXPECT_NEAR(static_cast<double>(stage.station->lastTimeoutFrame - start), 60.0, 1.0);
        }
    }
}

TEST(TimerInteraction, ProgressGrowsToOneAndEndingResetsIt) {
    Stage<Countdown> stage;
    stage.station->timeout = 2;
    InteractionActor& player = stage.Actor("P");
    stage.Enter(player);
    // One frame to reach Interacting and sixty to build up one second, half of the timeout of 2.
    stage.Frames(61);
    EXPECT_NEAR(stage.station->Progress(), 0.5f, 0.02f);
    stage.Leave(player);
    EXPECT_EQ(stage.station->Progress(), 0.0f);
}

TEST(TimerInteraction, PerActorInstancesTakeTheMainControllersTimer) {
    Stage<Countdown> stage;
    // The settings are made on the main controller before the actor enters, as the instance takes
    // them over when it is created.
    stage.station->allowMultiple = true;
    stage.station->timeout = 0.5f;
    stage.station->repeats = false;
    InteractionActor& player = stage.Actor("P");
    stage.Enter(player);
    auto* instance = dynamic_cast<Countdown*>(stage.station->InstanceFor(player));
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->Timeout(), 0.5f);
    EXPECT_FALSE(instance->Repeats());
    Ref<InteractionController> alive(instance);
    // The count is static and still holds the time-outs of earlier tests.
    Countdown::everyTimeout = 0;
    // The two runs bracket the half second: nothing at 0.45 s, one time-out by 0.55 s, with room
    // for the frame spent on the transition.
    stage.engine.RunFor(0.45);
    EXPECT_EQ(Countdown::everyTimeout, 0);
    stage.engine.RunFor(0.1);
    EXPECT_EQ(Countdown::everyTimeout, 1);
    stage.Frames(2);
    EXPECT_FALSE(alive);  // ended by itself and gone
    EXPECT_EQ(Countdown::everyTimeout, 1);
    EXPECT_EQ(stage.station->InstanceCount(), 0);
}

}  // namespace interaction_test
