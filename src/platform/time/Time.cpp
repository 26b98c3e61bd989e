/*
 * Each frame's delta feeds the scaled, unscaled and real clocks in BeginFrame, and the scaled part
 * also fills an accumulator that TakeFixedStep drains in steps of 0.02 seconds until it returns
 * false.
 */
#include "platform/time/Time.h"

#include "platform/engine/Engine.h"

namespace platform {

void Clock::BeginFrame(float unscaledDelta, double realElapsed) {
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    unscaledTime_ += unscaledDelta;
    time_ += deltaTime_;
    realtime_ += realElapsed;
    fixedAccumulator_ += deltaTime_;
    fixedStepsThisFrame_ = 0;
    ++frameCount_;
}

bool Clock::TakeFixedStep() {
    // The small tolerance lets a step run when rounding leaves the accumulator a hair short of a
    // full step.
    if (fixedAccumulator_ + 1e-9 < kFixedDeltaTime)
        return false;
    // Reached only when a ninth step is due; after eight steps with less than one left, the
    // remainder carries over.
    if (fixedStepsThisFrame_ == kMaxFixedStepsPerFrame) {
        // A long frame would otherwise spiral: drop the backlog instead of catching up forever.
        fixedAccumulator_ = 0;
        return false;
    }
    fixedAccumulator_ -= kFixedDeltaTime;
    fixedTime_ += kFixedDeltaTime;
    ++fixedStepsThisFrame_;
    ++fixedStepCount_;
    inFixedStep_ = true;
    return true;
}

const Clock& Time::Get() {
    return Engine::Current().GetClock();
}

void Time::SetTimeScale(float scale) {
    Engine::Current().GetClock().SetTimeScale(scale);
}

}  // namespace platform
