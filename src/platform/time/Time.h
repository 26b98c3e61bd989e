#pragma once

#include <cstdint>

namespace platform {

// The clocks of the running engine. Game time follows the time scale; unscaled and real time do not.
// A headless run advances every clock by its fixed frame time, so runs are reproducible and waits in
// "real" time happen in simulated time; a windowed run takes real time from the wall clock.
class Clock {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr int kMaxFixedStepsPerFrame = 8;

    float DeltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float FixedDeltaTime() const { return kFixedDeltaTime; }
    double Time() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    double RealtimeSinceStartup() const { return realtime_; }
    double FixedTime() const { return fixedTime_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    uint64_t FrameCount() const { return frameCount_; }
    uint64_t FixedStepCount() const { return fixedStepCount_; }
    bool InFixedStep() const { return inFixedStep_; }

    // Starts a frame of the given unscaled length; realElapsed is the wall-clock time since the last frame.
    void BeginFrame(float unscaledDelta, double realElapsed);
    // Whether another physics step is due this frame; advances the fixed clock when it is.
    bool TakeFixedStep();
    void EndFixedSteps() { inFixedStep_ = false; }

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    double time_ = 0;
    double unscaledTime_ = 0;
    double realtime_ = 0;
    double fixedTime_ = 0;
    double fixedAccumulator_ = 0;
    int fixedStepsThisFrame_ = 0;
    bool inFixedStep_ = false;
    uint64_t frameCount_ = 0;
    uint64_t fixedStepCount_ = 0;
};

// Static access to the clock of the current engine, for game code.
struct Time {
    static const Clock& Get();
    static float deltaTime() { return Get().DeltaTime(); }
    static float unscaledDeltaTime() { return Get().UnscaledDeltaTime(); }
    static float fixedDeltaTime() { return Clock::kFixedDeltaTime; }
    static float time() { return static_cast<float>(Get().Time()); }
    static float unscaledTime() { return static_cast<float>(Get().UnscaledTime()); }
    static float realtimeSinceStartup() { return static_cast<float>(Get().RealtimeSinceStartup()); }
    static float timeScale() { return Get().TimeScale(); }
    static void SetTimeScale(float scale);
    static uint64_t frameCount() { return Get().FrameCount(); }
};

}  // namespace platform
