/*
 * Tests coroutines that a component starts and the scene resumes as the engine steps. Small
 * routines record frame numbers or count up, and the tests step the engine a known number of
 * frames and compare. Covered are the kinds of wait, one routine awaiting another, and the ways a
 * routine ends: by finishing, being stopped, losing its object or throwing.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "support/QuietLog.h"

using namespace platform;

namespace {

struct Host : Component {};

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    // This initializer uses the engine, so the engine must stay declared above it.
    Host& host = engine.GetScene().CreateObject("Host").AddComponent<Host>();
    std::vector<uint64_t> resumedAt;
};

// The log and the clock are held by reference across the wait, so they must outlive the routine.
Routine WaitsForSeconds(float seconds, std::vector<uint64_t>& log, const Clock& clock) {
    co_await WaitForSeconds(seconds);
    log.push_back(clock.FrameCount());
}

Routine CountsFrames(int frames, int& counter) {
    for (int i = 0; i < frames; ++i) {
        // Counting comes before the wait, so the first count happens at the start and the routine
        // ends one frame after the last.
        ++counter;
        co_await NextFrame();
    }
}

Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer begins");
    // The counter lives in this routine's own frame, which persists while it waits, so the inner
    // routine's reference stays valid.
    int counter = 0;
    co_await CountsFrames(3, counter);
    log.push_back("inner counted " + std::to_string(counter));
}

Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

}  // namespace

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    int counter = 0;
    host.StartRoutine(CountsFrames(2, counter));
    EXPECT_EQ(counter, 1);
    engine.Step();
    EXPECT_EQ(counter, 2);
    engine.Step();
    EXPECT_EQ(engine.GetScene().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, GameSecondsFollowTheTimeScaleRealSecondsDoNot) {
    engine.GetClock().SetTimeScale(2.0f);
    // Frames last 1/60 s here. At double speed one game second passes in 30 frames, while a real
    // second still takes 60.
    host.StartRoutine(WaitsForSeconds(1.0f, resumedAt, engine.GetClock()));
    std::vector<uint64_t> realResumes;
    // The lambda takes parameters instead of captures, because the lambda object is gone after
    // this statement while the coroutine lives on.
    host.StartRoutine([](std::vector<uint64_t>& log, const Clock& clock) -> Routine {
        co_await WaitForSecondsRealtime(1.0f);
        log.push_back(clock.FrameCount());
    }(realResumes, engine.GetClock()));
    engine.StepFrames(70);
    EXPECT_EQ(resumedAt, (std::vector<uint64_t>{30}));
    EXPECT_EQ(realResumes, (std::vector<uint64_t>{60}));
}

TEST_F(RoutineTest, WaitForGameTimeMeasuresFromAnEarlierMomentAndAPastTimeWaitsOneFrame) {
    host.StartRoutine([](std::vector<uint64_t>& log, const Clock& clock) -> Routine {
        const double start = clock.Time();
        co_await WaitForSeconds(0.25f);
        // The first wait ends at frame 15, and this one counts from the start, not from now, so it
        // ends at frame 30. The wait for a past time then gives frame 31.
        co_await WaitForGameTime(start + 0.5);
        log.push_back(clock.FrameCount());
        co_await WaitForGameTime(start);
        log.push_back(clock.FrameCount());
    }(resumedAt, engine.GetClock()));
    engine.StepFrames(40);
    EXPECT_EQ(resumedAt, (std::vector<uint64_t>{30, 31}));
}

TEST_F(RoutineTest, PredicateWaitsAndPhysicsStepWaits) {
    bool open = false;
    int stage = 0;
    host.StartRoutine([](bool& isOpen, int& reached) -> Routine {
        co_await WaitUntil([&] { return isOpen; });
        reached = 1;
        co_await WaitWhile([&] { return isOpen; });
        reached = 2;
        co_await WaitForFixedUpdate();
        reached = 3;
    }(open, stage));
    engine.StepFrames(3);
    EXPECT_EQ(stage, 0);
    open = true;
    engine.Step();
    EXPECT_EQ(stage, 1);
    open = false;
    engine.Step();
    EXPECT_EQ(stage, 2);
    engine.StepFrames(2);  // A physics step falls due within two frames of 1/60 s.
    EXPECT_EQ(stage, 3);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
    std::vector<std::string> log;
    host.StartRoutine(Outer(log));
    // The inner routine counts 1 at the start, then 2 and 3 in these two frames. It ends in the
    // third, and the outer one continues within that same frame.
    engine.StepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"outer begins"}));
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"outer begins", "inner counted 3"}));
}

TEST_F(RoutineTest, StopsWhenTheObjectIsDeactivatedOrDestroyed) {
    int counter = 0;
    host.StartRoutine(CountsFrames(100, counter));
    engine.Step();
    host.GetSceneObject().SetActive(false);
    engine.StepFrames(3);
    // The count was 1 at the start and 2 after one frame; the three frames spent inactive add
    // nothing.
    EXPECT_EQ(counter, 2);
    host.GetSceneObject().SetActive(true);
    // An active object accepts routines again, shown by an id other than zero.
    EXPECT_NE(host.StartRoutine(CountsFrames(100, counter)), RoutineId{0});
    engine.GetScene().Destroy(host.GetSceneObject());
    engine.StepFrames(3);
    EXPECT_EQ(engine.GetScene().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppedByIdOrFromInside) {
    int counter = 0;
    RoutineId id = host.StartRoutine(CountsFrames(100, counter));
    host.StopRoutine(id);
    engine.StepFrames(2);
    EXPECT_EQ(counter, 1);

    host.StartRoutine([](Host& self) -> Routine {
        co_await NextFrame();
        // The routine stops itself while it is running, so it carries on to its next wait and must
        // not be resumed from there.
        self.StopAllRoutines();
        co_await NextFrame();
        ADD_FAILURE() << "resumed after stopping itself";
    }(host));
    engine.StepFrames(3);
    EXPECT_EQ(engine.GetScene().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AnErrorEndsOnlyThatRoutine) {
    int counter = 0;
    {
        const QuietLog quiet;
        // The failing routine starts first, so its error comes up while the counting one still has
        // frames to go.
        host.StartRoutine(Throws());
        host.StartRoutine(CountsFrames(5, counter));
        engine.StepFrames(5);
    }
    EXPECT_EQ(counter, 5);
    EXPECT_EQ(engine.GetScene().Routines().RunningCount(), 0u);
}
