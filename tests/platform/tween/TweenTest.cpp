/*
 * Drives single tweens through a real Engine in fixed frames and checks the values they write, the
 * callbacks they fire and the state their handles report. The tests create a tween, run a known
 * stretch of game time and compare with the easing worked out by hand. Callbacks write into locals
 * of the test by reference, so a tween must not run on after those locals are gone. Later tests
 * cover the lifetime rules: handles that outlive their tween, slots that are reused, and tweens
 * killed or created from inside callbacks.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "support/platform/tween/TweenFrames.h"

using namespace platform;
using namespace tweentest;

namespace {

struct TweenTest : ::testing::Test {
    Engine engine{{.fixedFrameTime = kFrame}};
    Transform& NewTransform(const char* name = "Object") {
        return engine.GetScene().CreateObject(name).GetTransform();
    }
    // Runs frames covering the given game time.
    void Run(float seconds) { engine.StepFrames(static_cast<int>(seconds / kFrame)); }
};

// Heading in degrees about the vertical axis: 0 along +z and 90 along +x. The result lies between
// -180 and 180, so a turn to 270 reads as -90.
float Yaw(const Transform& transform) {
    const glm::vec3 forward = transform.Forward();
    return glm::degrees(std::atan2(forward.x, forward.z));
}

}  // namespace

TEST_F(TweenTest, MovesWithQuadraticEaseOutByDefaultAndCompletesOnce) {
    Transform& box = NewTransform();
    int completions = 0;
    const Tween move = DOMove(box, {8, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Run(0.5f);
    ExpectVec(box.Position(), {6, 0, 0});  // 8 * OutQuad(0.5)
    Run(0.5f);
    ExpectVec(box.Position(), {8, 0, 0});
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(move.IsActive());
    // Running on past the end shows that the callback does not fire a second time.
    Run(0.5f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, StartValuesAreTakenAfterTheDelayAndRelativeEndsAddToThem) {
    Transform& box = NewTransform();
    DOLocalMove(box, {0, 0, 4}, 1.0f).SetDelay(0.5f).SetRelative().SetEase(Ease::Linear);
    Run(0.25f);
    box.SetLocalPosition({2, 0, 0});  // moved while the tween still waits
    // The delay ends exactly here, with no progress yet, so the box stands where it was put by
    // hand.
    Run(0.25f);
    ExpectVec(box.LocalPosition(), {2, 0, 0});
    // The start was read as {2, 0, 0}, which makes the relative end {2, 0, 4}; half of the 1 s
    // duration gives z = 2. A start taken at creation would have pulled x back to 0.
    Run(0.5f);
    ExpectVec(box.LocalPosition(), {2, 0, 2});
    Run(0.5f);
    ExpectVec(box.LocalPosition(), {2, 0, 4});
}

TEST_F(TweenTest, SingleAxisAndScaleTweensLeaveTheRestAlone) {
    Transform& box = NewTransform();
    DOMoveY(box, 3.0f, 0.5f);
    DOScale(box, 0.0f, 0.5f).SetEase(Ease::InCubic);
    // Runs at the same time as the y tween on the same position. Each must write its own axis
    // alone, or one would undo the other's progress: at 0.5 s y has arrived at 3 and x is halfway
    // to 5.
    DOMoveX(box, 5.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    ExpectVec(box.Position(), {2.5f, 3, 0});
    ExpectVec(box.LocalScale(), {0, 0, 0});
}

TEST_F(TweenTest, JumpHopsOverTheStraightLineAndLandsOnTheEnd) {
    Transform& frog = NewTransform("Frog");
    const glm::vec3 end{4, 2, -8};
    constexpr float power = 3.0f;
    constexpr int jumps = 2;
    DOJump(frog, end, power, jumps, 1.0f).SetEase(Ease::Linear);
    std::vector<float> heights;  // above the line from start height to end height
    for (int frame = 1; frame <= 64; ++frame) {
        // Ticks finer than the fixture's frames, so that the shape of the hops can be sampled.
        // 1/64 is exact in binary, so the summed time matches t without drift.
        engine.Tick(1.0f / 64.0f, 1.0f / 64.0f);
        const float t = frame / 64.0f;
        const glm::vec3 p = frog.Position();
        EXPECT_NEAR(p.x, end.x * t, 1e-4f);
        EXPECT_NEAR(p.z, end.z * t, 1e-4f);
        // Taking away the straight climb leaves the height of the hop alone. Index i holds the
        // sample at t = (i + 1) / 64, so index 15 is t = 1/4.
        heights.push_back(p.y - end.y * t);
    }
    int peaks = 0;
    for (size_t i = 1; i + 1 < heights.size(); ++i) {
        // A sample must be strictly above the one before but may equal the one after, so a flat
        // top of two equal samples counts as one peak.
        if (heights[i] > heights[i - 1] && heights[i] >= heights[i + 1])
            ++peaks;
    }
    EXPECT_EQ(peaks, jumps);
    EXPECT_NEAR(heights[15], power, 1e-4f);         // t = 1/4, top of the first hop
    EXPECT_NEAR(heights[31], 0.0f, 1e-4f);          // t = 1/2, landing between the hops
    EXPECT_NEAR(heights[47], power, 1e-4f);         // t = 3/4, top of the second hop
    EXPECT_NEAR(heights[7], power * 0.75f, 1e-4f);  // rising with ease-out: halfway up in time, 3/4 in height
    EXPECT_NEAR(heights[23], power * 0.75f, 1e-4f);  // falling with ease-in
    ExpectVec(frog.Position(), end);
}

TEST_F(TweenTest, JumpTravelsWithTheTweenEaseButHopsOnPlainTime) {
    Transform& frog = NewTransform();
    DOJump(frog, {4, 2, 0}, 3.0f, 1, 1.0f);
    Run(0.5f);
    ExpectVec(frog.Position(), {3, 1.5f + 3.0f, 0});  // OutQuad(0.5) = 0.75 of the way, at the top of the hop
}

TEST_F(TweenTest, LoopsRestartYoyoAndAddUp) {
    struct LoopCase {
        LoopType type;
        int loops;
        float time;
        float value;
        bool active;
        int steps;
    };
    // A cycle lasts 1 s and goes from 0 to 10. Incremental at 2.5 s has two finished cycles worth
    // 20 plus half of the third, 25. Yoyo at 9.75 s is three quarters through its tenth cycle,
    // which runs back: 10 - 7.5 = 2.5. A loop count of -1 never ends, so those tweens stay active.
    const LoopCase cases[] = {
        {LoopType::Restart, 2, 1.25f, 2.5f, true, 1},      {LoopType::Restart, 2, 2.5f, 10.0f, false, 2},
        {LoopType::Yoyo, 2, 1.25f, 7.5f, true, 1},         {LoopType::Yoyo, 2, 2.0f, 0.0f, false, 2},
        {LoopType::Yoyo, 3, 2.25f, 2.5f, true, 2},         {LoopType::Incremental, 3, 2.5f, 25.0f, true, 2},
        {LoopType::Incremental, 3, 3.0f, 30.0f, false, 3}, {LoopType::Restart, -1, 10.25f, 2.5f, true, 10},
        {LoopType::Yoyo, -1, 9.75f, 2.5f, true, 9},
    };
    for (const LoopCase& c : cases) {
        float value = -1.0f;
        int steps = 0;
        const Tween tween = DOValue(0.0f, 10.0f, 1.0f, [&](float v) { value = v; })
                                .SetEase(Ease::Linear)
                                .SetLoops(c.loops, c.type)
                                .OnStepComplete([&] { ++steps; });
        Run(c.time);
        const std::string label = "type " + std::to_string(static_cast<int>(c.type)) + " loops " +
                                  std::to_string(c.loops) + " at " + std::to_string(c.time);
        EXPECT_NEAR(value, c.value, 1e-4f) << label;
        EXPECT_EQ(tween.IsActive(), c.active) << label;
        EXPECT_EQ(steps, c.steps) << label;
        // The endless cases would otherwise go on writing to value and steps after this pass has
        // ended.
        tween.Kill();
    }
}

// A full turn ends in the orientation it began with, so the coin spins only if the angle itself is
// tweened and not the way between two orientations.
TEST_F(TweenTest, EndlessIncrementalSpinKeepsTurning) {
    Transform& coin = NewTransform();
    DOLocalRotate(coin, {0, 360, 0}, 1.0f, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    Run(0.25f);
    EXPECT_NEAR(Yaw(coin), 90.0f, 1e-3f);
    // 1.25 s in total: one whole turn plus a quarter, 450 degrees, which reads as 90 again.
    Run(1.0f);
    EXPECT_NEAR(Yaw(coin), 90.0f, 1e-3f);
    Run(0.25f);
    // Half a turn may come out as 180 or -180 depending on rounding, hence the absolute value.
    EXPECT_NEAR(std::abs(Yaw(coin)), 180.0f, 1e-3f);
}

TEST_F(TweenTest, RotationsTakeTheShortestWayAndLookAtFacesTheTarget) {
    Transform& turner = NewTransform("Turner");
    DORotate(turner, {0, 270, 0}, 1.0f).SetEase(Ease::Linear);
    Transform& looker = NewTransform("Looker");
    looker.SetPosition({0, 0, 5});
    // The target is a point, not a direction: seen from {0, 0, 5}, the point {10, 0, 5} lies
    // straight along +x.
    DOLookAt(looker, {10, 0, 5}, 1.0f);
    Run(0.5f);
    EXPECT_NEAR(Yaw(turner), -45.0f, 1e-3f);  // 270 degrees is -90 the short way round
    Run(0.5f);
    EXPECT_NEAR(Yaw(turner), -90.0f, 1e-3f);
    ExpectVec(looker.Forward(), {1, 0, 0});
}

TEST_F(TweenTest, FadeAndFloatTweensDriveAnyProperty) {
    glm::vec4 color{0.2f, 0.4f, 0.6f, 1.0f};
    float volume = 0.0f;
    // The tween works through a getter and a setter for the whole colour, yet changes alpha alone;
    // red must come back as it was read.
    DOFade([&] { return color; }, [&](glm::vec4 c) { color = c; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    DOFloat([&] { return volume; }, [&](float v) { volume = v; }, 1.0f, 1.0f).SetEase(Ease::InQuad);
    Run(0.5f);
    EXPECT_FLOAT_EQ(color.a, 0.5f);
    EXPECT_FLOAT_EQ(color.r, 0.2f);
    // InQuad(0.5) = 0.5 * 0.5 = 0.25 of the way from 0 to 1.
    EXPECT_FLOAT_EQ(volume, 0.25f);
}

TEST_F(TweenTest, KillStopsWithOrWithoutCompleting) {
    for (const bool complete : {false, true}) {
        float value = 0.0f;
        std::vector<std::string> events;
        const Tween tween = DOValue(0.0f, 10.0f, 1.0f, [&](float v) { value = v; })
                                .SetEase(Ease::Linear)
                                .OnComplete([&] { events.push_back("complete"); })
                                .OnKill([&] { events.push_back("kill"); });
        Run(0.5f);
        // Completing first writes the end value and fires OnComplete, then OnKill. A plain kill
        // leaves the value at 5, where it was, and fires OnKill alone.
        tween.Kill(complete);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_FLOAT_EQ(value, complete ? 10.0f : 5.0f);
        const std::vector<std::string> expected =
            complete ? std::vector<std::string>{"complete", "kill"} : std::vector<std::string>{"kill"};
        EXPECT_EQ(events, expected);
        Run(0.5f);
        EXPECT_FLOAT_EQ(value, complete ? 10.0f : 5.0f);
    }
}

TEST_F(TweenTest, KillByTargetTakesOnlyThatTargetsTweens) {
    Transform& a = NewTransform("A");
    Transform& b = NewTransform("B");
    int alpha = 0;
    const Tween moveA = DOMove(a, {1, 0, 0}, 1.0f);
    const Tween scaleA = DOScale(a, 2.0f, 1.0f);
    const Tween moveB = DOMove(b, {1, 0, 0}, 1.0f);
    // A plain value tween has no object to belong to, so it is given one. The address serves
    // merely as a key; alpha itself is not written.
    const Tween fade = DOValue(0.0f, 1.0f, 1.0f, [](float) {}).SetTarget(&alpha);
    EXPECT_TRUE(Tweens().IsTweening(&a));
    // Both tweens were made from the Transform, yet they are found through the object that owns
    // it.
    EXPECT_EQ(Tweens().Kill(a.Owner()), 2);
    EXPECT_EQ(Tweens().Kill(&alpha, true), 1);
    // A null target matches nothing, even though moveB is still running.
    EXPECT_EQ(Tweens().Kill(nullptr), 0);
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_FALSE(scaleA.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(moveB.IsActive());
    EXPECT_EQ(Tweens().Kill(b, true), 1);
    ExpectVec(b.Position(), {1, 0, 0});
}

TEST_F(TweenTest, StaleHandlesDoNothingEvenWhenTheSlotIsReused) {
    const Tween first = DOValue(0.0f, 1.0f, 0.25f, [](float) {});
    Run(0.5f);
    EXPECT_FALSE(first.IsActive());
    float value = 0.0f;
    const Tween second = DOValue(0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    // The second tween sits in the slot the first one left, so the index alone cannot tell the two
    // handles apart.
    EXPECT_EQ(second.Id().index, first.Id().index);
    first.Kill(true);
    // The setters go to a copy of the const handle. The copy is just as stale, so neither the ease
    // nor the loops may reach the second tween.
    Tween(first).SetEase(Ease::InBounce).SetLoops(3);
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(second.Duration(), 1.0f);
    Run(0.5f);
    // OutQuad(0.5) = 0.75: the second tween still has the default ease, and the first handle's
    // Kill(true) did not complete it.
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_FALSE(Tween().IsActive());
    Tween().Kill();
}

// A tween killed from inside its own callback keeps its slot until the callbacks are done: a tween made
// in its OnKill gets another slot, and its stale handle never reaches the one that reuses it later.
TEST_F(TweenTest, KilledTweenKeepsItsSlotUntilItsCallbacksAreDone) {
    // Both handles exist before the chain because the callbacks capture them by reference. They
    // run inside engine.Step, after dying has been assigned.
    Tween made;
    Tween dying;
    dying = DOValue(0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([&] { dying.Kill(); }).OnKill([&] {
        EXPECT_FALSE(dying.IsActive());
        made = DOValue(0.0f, 1.0f, 1.0f, [](float) {});
    });
    const TweenId dead = dying.Id();
    engine.Step();
    ASSERT_TRUE(made.IsActive());
    EXPECT_NE(made.Id().index, dead.index);
    const Tween reuser = DOValue(0.0f, 1.0f, 2.0f, [](float) {});
    EXPECT_EQ(reuser.Id().index, dead.index);
    // A handle rebuilt from the saved id has the same index as the reuser, and must still be told
    // apart from it.
    Tween(&engine.Tweens(), dead).Kill();
    EXPECT_TRUE(reuser.IsActive());
    EXPECT_EQ(engine.Tweens().ActiveCount(), 2);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
    int updates = 0;
    float value = 0.0f;
    Tween self;
    self = DOValue(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).OnUpdate([&] {
        if (++updates < 2)
            return;
        self.Kill();
        // If this second kill took effect, it would complete the tween and set value to 1, which
        // the check at the end rules out.
        self.Kill(true);  // already gone: nothing happens
    });
    Tween later;
    // Lasts a single frame, so it completes in the first step and creates the other tween in the
    // middle of that update.
    DOValue(0.0f, 1.0f, kFrame, [](float) {}).OnComplete([&] {
        later = DOValue(0.0f, 1.0f, 1.0f, [](float) {}).SetEase(Ease::Linear);
    });
    engine.Step();
    ASSERT_TRUE(later.IsActive());
    EXPECT_EQ(later.Elapsed(), 0.0f);  // created during the update: starts on the next one
    engine.StepFrames(3);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(self.IsActive());
    EXPECT_LT(value, 1.0f);
    EXPECT_EQ(later.Elapsed(), 3 * kFrame);
}

TEST_F(TweenTest, ServiceTimeScaleSpeedsTweensUnlessTheyIgnoreTimeScales) {
    Tweens().SetTimeScale(2.0f);
    const Tween scaled = DOValue(0.0f, 1.0f, 10.0f, [](float) {});
    const Tween unscaled = DOValue(0.0f, 1.0f, 10.0f, [](float) {}).SetUpdate(true);
    Run(0.5f);
    // 0.5 s at the service's scale of 2 gives 1 s. The next half second at 2 * 0.25 adds 0.25,
    // making 1.25, while the unscaled tween gains the plain 0.5 each time.
    EXPECT_FLOAT_EQ(scaled.Elapsed(), 1.0f);
    EXPECT_FLOAT_EQ(unscaled.Elapsed(), 0.5f);

    engine.GetClock().SetTimeScale(0.25f);  // the engine's scale multiplies in as well
    Run(0.5f);
    EXPECT_FLOAT_EQ(scaled.Elapsed(), 1.25f);
    EXPECT_FLOAT_EQ(unscaled.Elapsed(), 1.0f);

    // Game time now stands still but frames go on, so the call that ignores time scales comes due
    // after 0.5 s and the other keeps waiting.
    engine.GetClock().SetTimeScale(0.0f);
    bool realTimeCall = false;
    bool gameTimeCall = false;
    Tweens().DelayedCall(
        0.5f, [&] { realTimeCall = true; }, true);
    Tweens().DelayedCall(0.5f, [&] { gameTimeCall = true; });
    Run(1.0f);
    EXPECT_TRUE(realTimeCall);
    EXPECT_FALSE(gameTimeCall);
}

TEST_F(TweenTest, PausedTweensHoldTheirPlace) {
    const Tween tween = DOValue(0.0f, 1.0f, 1.0f, [](float) {});
    Run(0.25f);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    Run(0.5f);
    // The 0.5 s spent paused is not made up later: playing on adds just the next 0.25.
    EXPECT_EQ(tween.Elapsed(), 0.25f);
    tween.Play();
    Run(0.25f);
    EXPECT_EQ(tween.Elapsed(), 0.5f);
}

TEST_F(TweenTest, TweenOfADestroyedObjectStopsSilently) {
    SceneObject& object = engine.GetScene().CreateObject("Doomed");
    std::vector<std::string> events;
    const Tween move = DOMove(object.GetTransform(), {5, 0, 0}, 1.0f)
                           .OnComplete([&] { events.push_back("complete"); })
                           .OnKill([&] { events.push_back("kill"); });
    float linked = 0.0f;
    // This tween knows no object by itself, so SetLink ties its life to one.
    const Tween value = DOValue(0.0f, 1.0f, 1.0f, [&](float v) { linked = v; }).SetLink(object);
    Run(0.25f);
    engine.GetScene().Destroy(object);
    Run(1.0f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_LT(linked, 1.0f);
    // Losing the object counts neither as completing nor as a kill with callbacks, so even OnKill
    // stays silent.
    EXPECT_TRUE(events.empty());
    // The handle outlived both tween and object; a completing kill through it must not bring on
    // the callbacks or write to the destroyed transform.
    move.Kill(true);
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}
