#include "platform/time/FixedStepper.h"

#include <algorithm>
#include <cmath>

namespace platform {

int FixedStepper::Advance(double elapsedSeconds) {
    leftover_ += std::max(elapsedSeconds, 0.0);
    // A hair under a whole step counts as one: frame times of a 60 Hz screen scatter around the step.
    const auto due = static_cast<long long>(std::floor(leftover_ / step_ + 1e-6));
    const long long run = std::min<long long>(due, kMaxStepsPerFrame);
    dropped_ += due - run;
    leftover_ = due > run ? 0.0 : std::max(leftover_ - static_cast<double>(run) * step_, 0.0);
    return static_cast<int>(run);
}

}  // namespace platform
