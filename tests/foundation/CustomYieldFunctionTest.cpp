/*
 * Checks that a routine awaiting a CustomYieldFunction stays suspended while the function answers
 * true and resumes on the first step after it turns false.
 */
#include "foundation/CustomYieldFunction.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace {

struct Waiter : platform::Component {
    bool blocked = true;
    int resumedOnFrame = -1;

    platform::Routine WaitForRelease() {
        co_await CustomYieldFunction([this] { return blocked; });
        resumedOnFrame = static_cast<int>(platform::Time::frameCount());
    }
};

}  // namespace

TEST(CustomYieldFunction, RoutineWaitsWhileTheFunctionAnswersTrue) {
    platform::Engine engine;
    Waiter& waiter = engine.GetScene().CreateObject("Waiter").AddComponent<Waiter>();
    waiter.StartRoutine(waiter.WaitForRelease());
    engine.StepFrames(3);
    EXPECT_EQ(waiter.resumedOnFrame, -1);
    waiter.blocked = false;
    engine.Step();
    // Three frames pass while blocked, so the release is first seen on the fourth.
    EXPECT_EQ(waiter.resumedOnFrame, 4);
}
