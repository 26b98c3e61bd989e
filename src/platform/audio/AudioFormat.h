#pragma once

#include <vector>

namespace platform::audio {

// Everything is mixed at one rate in 32-bit float stereo; effects are rendered mono at the same rate.
inline constexpr int kSampleRate = 48000;
inline constexpr int kChannels = 2;

// A rendered sound: mono samples at kSampleRate.
struct SoundBuffer {
    std::vector<float> samples;

    double Seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

}  // namespace platform::audio
