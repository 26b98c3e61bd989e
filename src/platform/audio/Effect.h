#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/Tone.h"

namespace platform::audio {

// A sound effect's parameter set: tones layered together, the whole scaled so its loudest sample is `peak`.
//   { "peak": 0.7, "tones": [ { "waveform": "sine", "frequency": 880, "slide": 12, "envelope": {...} } ] }
struct Effect {
    float peak = 0.7f;
    std::vector<Tone> tones;

    // Seconds until the last tone is silent.
    float Length() const;
};

bool ParseEffect(const nlohmann::json& json, Effect& effect, std::string& error);
// Reads an effect file; the error names the file.
bool LoadEffect(const std::filesystem::path& file, Effect& effect, std::string& error);

// Renders the effect once, as the game does at start-up.
SoundBuffer RenderEffect(const Effect& effect);

// Scales the buffer so its loudest sample is `peak` (a silent buffer stays silent).
void NormalizePeak(std::vector<float>& samples, float peak);

}  // namespace platform::audio
