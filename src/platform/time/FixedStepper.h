#pragma once

namespace platform {

// Turns the wall-clock time between drawn frames into whole simulation steps of one fixed length, so a
// window steps the game exactly as a headless run does. A fast screen draws several frames per step; a
// slow frame runs several steps, up to kMaxStepsPerFrame, and drops the rest, so the game slows down
// instead of spiralling into ever longer frames.
class FixedStepper {
public:
    static constexpr int kMaxStepsPerFrame = 5;

    explicit FixedStepper(double stepSeconds) : step_(stepSeconds) {}

    // Adds the wall-clock seconds since the last frame; returns how many steps are due now.
    int Advance(double elapsedSeconds);
    // How far the time left over reaches into the next step, from 0 up to 1: the blend between the
    // poses of the last two steps that the frame draws.
    float Blend() const { return static_cast<float>(leftover_ / step_); }
    double StepSeconds() const { return step_; }
    // Steps given up to slow frames since the start.
    long long DroppedSteps() const { return dropped_; }

private:
    double step_;
    double leftover_ = 0;
    long long dropped_ = 0;
};

}  // namespace platform
