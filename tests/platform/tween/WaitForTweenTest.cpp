/*
 * Checks when a coroutine waiting on a tween goes on: inside the completion itself, or a frame
 * later if the tween was killed. Routines are started on a TweenHost component, wait with
 * WaitForTween and then write the frame number to the fixture's log through Note. Frame counts
 * follow from the durations, since a 0.5 s tween ends in frame 4 and a 1 s tween in frame 8.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/WaitForTween.h"

using namespace platform;

namespace {

// An eighth of a second is exact in binary, so the durations used here end on a whole frame
// without rounding error.
constexpr float kFrame = 0.125f;

// Has no behaviour of its own; it gives routines a component to run on, and its object's
// destruction stops them.
struct TweenHost : Component {};

struct WaitForTweenTest : ::testing::Test {
    // Must stay the first member, because box and host are created from its scene during
    // initialisation.
    Engine engine{{.fixedFrameTime = kFrame}};
    SceneObject& box = engine.GetScene().CreateObject("Box");
    TweenHost& host = engine.GetScene().CreateObject("TweenHost").AddComponent<TweenHost>();
    std::vector<std::string> log;

    // Logs an entry with the frame it happened in.
    void Note(const std::string& what) {
        log.push_back(what + " @" + std::to_string(engine.GetClock().FrameCount()));
    }
    auto Noting(std::string what) {
        return [this, what] { Note(what); };
    }
};

}  // namespace

// The routine takes the place of a completion callback: it runs right after the tween's own OnComplete
// and before the next tween of the same pass, not a frame later.
TEST_F(WaitForTweenTest, ResumesInsideTheCompletionRightAfterOnComplete) {
    const Tween first = DOMoveX(box.GetTransform(), 1, 0.5f).OnComplete(Noting("first completes"));
    const Tween second = DOMoveY(box.GetTransform(), 1, 0.5f).OnComplete(Noting("second completes"));
    const Tween later = DOMoveZ(box.GetTransform(), 1, 1.0f);
    // The lambda captures nothing and takes what it needs as parameters, which are copied into the
    // coroutine. Captures would live in the lambda object, a temporary that is gone once this
    // statement ends, while the routine still runs.
    host.StartRoutine([](WaitForTweenTest& test, Tween a, Tween b, Tween c) -> Routine {
        co_await WaitForTween(a);
        test.Note("after first");
        // The second tween ends in the same frame but later in the pass, so this wait is in place
        // before its completion comes.
        co_await WaitForTween(b);
        test.Note("after second");
        co_await WaitForTween(c);
        test.Note("after later");
        co_await WaitForTween(a);  // ended long ago: no wait at all
        test.Note("after first again");
    }(*this, first, second, later));
    engine.StepFrames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"first completes @4", "after first @4", "second completes @4",
                                             "after second @4", "after later @8", "after first again @8"}));
}

TEST_F(WaitForTweenTest, ATweenKilledWithoutCompletingResumesTheRoutineOnTheNextFrame) {
    SceneObject& doomed = engine.GetScene().CreateObject("Doomed");
    const Tween linked = DOMoveX(doomed.GetTransform(), 1, 1.0f).SetLink(doomed);
    const Tween killed = DOMoveX(box.GetTransform(), 1, 1.0f);
    host.StartRoutine([](WaitForTweenTest& test, Tween a, Tween b) -> Routine {
        co_await WaitForTween(a);
        test.Note("link broken");
        co_await WaitForTween(b);
        test.Note("killed");
    }(*this, linked, killed));
    engine.StepFrames(2);
    engine.GetScene().Destroy(doomed);
    engine.StepFrames(3);  // gone at the end of frame 3, the tween in 4, the routine on in 5
    // Killed between frames 5 and 6, so the routine goes on in frame 6. Just 7 frames run in
    // total, one short of the 8 a full second needs, so neither wake-up can come from a
    // completion.
    killed.Kill();
    engine.StepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"link broken @5", "killed @6"}));
}

TEST_F(WaitForTweenTest, EveryRoutineWaitingIsWokenAndAStoppedOneIsNot) {
    const Tween move = DOMoveX(box.GetTransform(), 1, 0.5f);
    TweenHost& other = engine.GetScene().CreateObject("Other").AddComponent<TweenHost>();
    const auto waiter = [](WaitForTweenTest& test, Tween tween, std::string name) -> Routine {
        co_await WaitForTween(tween);
        test.Note(name);
    };
    host.StartRoutine(waiter(*this, move, "host"));
    other.StartRoutine(waiter(*this, move, "other"));
    TweenHost& stopped = engine.GetScene().CreateObject("Stopped").AddComponent<TweenHost>();
    stopped.StartRoutine(waiter(*this, move, "stopped"));
    engine.Step();
    // Destroyed after one frame, while its routine still waits on a tween that ends in frame 4.
    engine.GetScene().Destroy(stopped.GetSceneObject());
    engine.StepFrames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"host @4", "other @4"}));
    // The two woken routines have finished and the stopped one does not linger in the count.
    EXPECT_EQ(engine.GetScene().Routines().RunningCount(), 0u);
}
