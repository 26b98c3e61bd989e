/*
 * Feeds lists of frame times to a FixedStepper and checks the whole steps returned for each frame,
 * then the blend and the dropped steps after the last one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/time/FixedStepper.h"

using platform::FixedStepper;

namespace {

constexpr double kStep = 1.0 / 60.0;

// Frame times in, steps and the blend of what is left over out, for screens faster and slower than the
// step and for a stall.
TEST(FixedStepper, TurnsFrameTimesIntoWholeSteps) {
    struct Case {
        const char* name;
        std::vector<double> frames;
        std::vector<int> steps;
        float lastBlend;
        long long dropped;
    };
    // At 120 Hz the halves add up to one step on the second frame, and the third leaves half a
    // step, a blend of 0.5. A stall of 1 second is 60 steps, of which 5 run and 55 are dropped.
    const std::vector<Case> cases = {
        {"a 60 Hz screen steps once a frame", {kStep, kStep, kStep}, {1, 1, 1}, 0.0f, 0},
        {"a 120 Hz screen steps every other frame", {kStep / 2, kStep / 2, kStep / 2}, {0, 1, 0}, 0.5f, 0},
        {"a 30 Hz screen steps twice a frame", {2 * kStep, 2 * kStep}, {2, 2}, 0.0f, 0},
        {"a frame a hair short of a step still steps", {kStep * (1 - 1e-9)}, {1}, 0.0f, 0},
        {"a stall runs the most steps and drops the rest", {1.0, kStep}, {5, 1}, 0.0f, 55},
        {"a clock that runs back adds nothing", {-1.0, kStep}, {0, 1}, 0.0f, 0},
    };
    for (const Case& c : cases) {
        // Leftover time carries over between frames, so each case needs a fresh stepper.
        FixedStepper stepper(kStep);
        std::vector<int> steps;
        for (double frame : c.frames)
            steps.push_back(stepper.Advance(frame));
        EXPECT_EQ(steps, c.steps) << c.name;
        // The blend comes from sums of rounded fractions, so it is compared with a tolerance.
        EXPECT_NEAR(stepper.Blend(), c.lastBlend, 1e-4) << c.name;
        EXPECT_EQ(stepper.DroppedSteps(), c.dropped) << c.name;
    }
}

}  // namespace
