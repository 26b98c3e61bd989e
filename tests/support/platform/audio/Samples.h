#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <vector>

// The game's own sound files.
inline const std::filesystem::path kAudioFolder = std::filesystem::path(MENAGERIE_ASSETS) / "audio";

// The largest magnitude among the samples from `from` on: how loud a rendered sound gets.
inline float Peak(const std::vector<float>& samples, size_t from = 0) {
    float peak = 0;
    for (size_t i = from; i < samples.size(); ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}
