/*
 * Builds sequences of tweens, intervals and callbacks on a real Engine, steps it in fixed frames,
 * and checks what ran, at which clock time, and where the moved objects ended up. Run advances the
 * engine, while Log and Step supply callbacks that append time-stamped entries to the shared
 * events list, so one comparison covers both order and timing. A sequence has to be built
 * completely before the first Run, because a started one refuses changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "support/QuietLog.h"
#include "support/platform/tween/TweenFrames.h"

using namespace platform;
using namespace tweentest;

namespace {

struct SequenceTest : ::testing::Test {
    Engine engine{{.fixedFrameTime = kFrame}};
    std::vector<std::string> events;

    Transform& NewTransform(const char* name = "Object") {
        return engine.GetScene().CreateObject(name).GetTransform();
    }
    // The cast drops a partial frame, so pass multiples of kFrame; otherwise the run stops short
    // of the time asked for.
    void Run(float seconds) { engine.StepFrames(static_cast<int>(seconds / kFrame)); }
    // The closure owns its text but keeps a pointer to the fixture. Cutting the printed time to
    // five characters turns 0.125000 into 0.125, which leaves three decimals for times below 10.
    std::function<void()> Log(std::string what) {
        return [this, what = std::move(what)] {
            events.push_back(what + "@" + std::to_string(engine.GetClock().Time()).substr(0, 5));
        };
    }
    // The setter discards the value, since just the moments of start and end matter here.
    Tween Step(const char* name, float duration) {
        return DOValue(0.0f, 1.0f, duration, [](float) {})
            .OnStart(Log(std::string(name) + " start"))
            .OnComplete(Log(std::string(name) + " end"));
    }
};

}  // namespace

TEST_F(SequenceTest, PlacesTweensAndCallbacksOnItsTimeline) {
    const Sequence sequence = Tweens()
                                  .Sequence()
                                  .Append(Step("a", 1.0f))
                                  .Append(Step("b", 0.5f))
                                  .Join(Step("c", 0.25f))
                                  .AppendInterval(0.25f)
                                  .AppendCallback(Log("callback"))
                                  .InsertCallback(0.5f, Log("inserted"))
                                  .Insert(0.25f, Step("d", 0.25f).SetDelay(0.25f))
                                  .OnComplete(Log("sequence end"));
    // a fills 0 to 1 and b 1 to 1.5; c is joined at b's start and adds nothing; the interval runs
    // to 1.75, where the appended callback sits. d, inserted at 0.25 with a delay of 0.25, spans
    // 0.5 to 0.75 and does not lengthen the whole.
    EXPECT_EQ(sequence.Duration(), 1.75f);
    Run(2.0f);
    // Times are of the frame that reached each point (the frame's clock time).
    EXPECT_EQ(events,
              (std::vector<std::string>{"a start@0.125", "inserted@0.500", "d start@0.500", "d end@0.750",
                                        "a end@1.000", "b start@1.000", "c start@1.000", "c end@1.250",
                                        "b end@1.500", "callback@1.750", "sequence end@1.750"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, EachTweenStartsFromWhereThePreviousLeftOff) {
    Transform& box = NewTransform();
    Tweens()
        .Sequence()
        .Append(DOMove(box, {2, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .Append(DOMove(box, {2, 4, 0}, 0.5f).SetEase(Ease::Linear));
    // 0.75 s is the whole first move plus half of the second, so x has arrived at 2 and y is
    // halfway to 4. Had the second tween read its start when it was built, x would be 1, halfway
    // from 0 to 2.
    Run(0.75f);
    ExpectVec(box.Position(), {2, 2, 0});
    Run(0.25f);
    ExpectVec(box.Position(), {2, 4, 0});
}

TEST_F(SequenceTest, InsertedTweenLeavesItsPropertyAloneUntilReached) {
    Transform& token = NewTransform();
    bool destroyed = false;
    Tweens()
        .Sequence()
        .Insert(0.0f, DOJump(token, {0, 0, 6}, 3.0f, 1, 0.5f))
        .Insert(0.25f, DOScale(token, 0.0f, 0.25f).SetEase(Ease::InCubic))
        .OnComplete([&] { destroyed = true; });
    // The scale tween is reached exactly here but has made no progress, so the scale is still 1.
    Run(0.25f);
    ExpectVec(token.LocalScale(), {1, 1, 1});
    Run(0.125f);
    ExpectVec(token.LocalScale(), glm::vec3(0.875f));  // 1 - InCubic(0.5)
    Run(0.125f);
    ExpectVec(token.LocalScale(), {0, 0, 0});
    ExpectVec(token.Position(), {0, 0, 6});
    EXPECT_TRUE(destroyed);
}

TEST_F(SequenceTest, LoopsReplayTheTimeline) {
    struct LoopCase {
        LoopType type;
        float time;
        float x;
        int calls;
    };
    const LoopCase cases[] = {
        {LoopType::Restart, 0.25f, 1.0f, 1},  // call at 0 fired once
        {LoopType::Restart, 1.25f, 1.0f, 2},  // back at the start of the second cycle
        {LoopType::Restart, 2.0f, 4.0f, 2},   // ends at the end
        {LoopType::Yoyo, 1.25f, 3.0f, 1},     // second cycle runs back, the call lies at its end
        {LoopType::Yoyo, 2.0f, 0.0f, 2},      // ends where it started, the call at zero passed again
    };
    for (const LoopCase& c : cases) {
        Transform& box = NewTransform();
        int calls = 0;
        const Sequence sequence = Tweens()
                                      .Sequence()
                                      .AppendCallback([&] { ++calls; })
                                      .Append(DOMoveX(box, 4.0f, 1.0f).SetEase(Ease::Linear))
                                      .SetLoops(2, c.type);
        // A cycle lasts 1 s and moves x from 0 to 4. At 1.25 s the second cycle is a quarter
        // through, which gives 1 when restarted and 4 - 1 = 3 when running back.
        Run(c.time);
        const std::string label =
            "type " + std::to_string(static_cast<int>(c.type)) + " at " + std::to_string(c.time);
        EXPECT_NEAR(box.Position().x, c.x, 1e-4f) << label;
        EXPECT_EQ(calls, c.calls) << label;
        // The callback refers to this pass's counter, so a sequence that is still running must end
        // before the counter goes out of scope.
        sequence.Kill();
    }
}

TEST_F(SequenceTest, KillingOrCompletingASequenceCoversItsTweens) {
    Transform& box = NewTransform();
    const Tween first = DOMoveX(box, 1.0f, 1.0f);
    const Tween second = DOMoveY(box, 1.0f, 1.0f);
    const Sequence sequence = Tweens()
                                  .Sequence()
                                  .Append(first)
                                  .Append(second)
                                  .AppendCallback(Log("callback"))
                                  .OnComplete(Log("end"));
    Run(0.5f);
    // Completing covers the remaining time at once: both moves reach their ends and the callback
    // after them fires, stamped 0.500 because the clock has not moved.
    sequence.Kill(true);
    ExpectVec(box.Position(), {1, 1, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"callback@0.500", "end@0.500"}));
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());

    const Tween third = DOMoveZ(box, 1.0f, 1.0f);
    // Killed before its first frame and without completing, the sequence still takes the tween
    // placed in it along.
    Tweens().Sequence().Append(third).Kill();
    EXPECT_FALSE(third.IsActive());
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(SequenceTest, RunningTweensCannotBePlacedAndStartedSequencesCannotChange) {
    const QuietLog quiet;  // the refusals are logged
    float value = 0.0f;
    const Tween running = DOValue(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear);
    Sequence sequence = Tweens().Sequence().AppendInterval(1.0f);
    Run(0.25f);
    // The running tween cannot be taken in, and the sequence, already 0.25 s old, accepts no
    // interval or callback either. The chain simply goes on after each refusal.
    sequence.Append(running).AppendInterval(5.0f).AppendCallback(Log("late"));
    EXPECT_EQ(sequence.Duration(), 1.0f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);  // still driven on its own
    // This reaches 1.5 s, past the sequence's end at 1 s, so a callback placed at that end would
    // have fired by now.
    Run(1.0f);
    EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, TweenOfADestroyedObjectDropsOutOfItsSequence) {
    SceneObject& doomed = engine.GetScene().CreateObject("Doomed");
    Transform& survivor = NewTransform("Survivor");
    const Tween lost = DOMoveX(doomed.GetTransform(), 3.0f, 1.0f).OnComplete(Log("lost end"));
    Tweens()
        .Sequence()
        .Insert(0.0f, lost)
        .Insert(0.0f, DOMoveX(survivor, 3.0f, 1.0f))
        .OnComplete(Log("sequence end"));
    Run(0.25f);
    engine.GetScene().Destroy(doomed);
    Run(1.0f);
    // The survivor's tween still fills the timeline to 1 s, so the sequence completes on time,
    // while the lost tween's OnComplete stays silent.
    EXPECT_FALSE(lost.IsActive());
    ExpectVec(survivor.Position(), {3, 0, 0});
    EXPECT_EQ(events, std::vector<std::string>{"sequence end@1.000"});
}

TEST_F(SequenceTest, ACallbackKillingItsSequenceEndsItThere) {
    // Declared ahead of the chain because the first callback captures the handle by reference; it
    // is assigned before a frame can run that callback.
    Sequence sequence;
    sequence = Tweens()
                   .Sequence()
                   .AppendCallback([&] { sequence.Kill(); })
                   .AppendCallback(Log("after"))
                   .Append(Step("tween", 1.0f))
                   .OnKill(Log("killed"));
    Run(1.0f);
    // Both callbacks sit at time 0 and are due in the first frame, yet the kill in the first keeps
    // the second, and the start of the tween, from running.
    EXPECT_EQ(events, std::vector<std::string>{"killed@0.125"});
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}
