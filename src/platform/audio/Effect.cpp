/*
 * Turns a JSON description of layered tones into one mono buffer. LoadEffect reads the file and
 * passes it to ParseEffect, and each level puts its own context in front of the error: the file,
 * then the tone's index. RenderEffect then adds all tones into one buffer and scales the sum to
 * the effect's peak.
 */
#include "platform/audio/Effect.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace platform::audio {

float Effect::Length() const {
    float length = 0;
    for (const Tone& tone : tones)
        length = std::max(length, tone.Length());
    return length;
}

// Use the effect only when this returns true: a failure at a later tone leaves the peak and the
// earlier tones already written.
bool ParseEffect(const nlohmann::json& json, Effect& effect, std::string& error) {
    if (!json.is_object()) {
        error = "an effect must be an object with \"tones\"";
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "peak" && key != "tones") {
            error = "unknown key \"" + key + "\" (expected peak, tones)";
            return false;
        }
    }
    if (const auto peak = json.find("peak"); peak != json.end()) {
        if (!peak->is_number() || peak->get<double>() <= 0 || peak->get<double>() > 1) {
            error = "\"peak\" must be a number above 0 and at most 1";
            return false;
        }
        // Without a "peak" key the effect keeps the value it came with.
        effect.peak = peak->get<float>();
    }
    const auto tones = json.find("tones");
    if (tones == json.end() || !tones->is_array() || tones->empty()) {
        error = "\"tones\" must be a list of at least one tone";
        return false;
    }
    effect.tones.clear();
    for (size_t i = 0; i < tones->size(); ++i) {
        Tone tone;
        if (!ParseTone((*tones)[i], tone, error)) {
            error = "tone " + std::to_string(i) + ": " + error;
            return false;
        }
        effect.tones.push_back(tone);
    }
    return true;
}

bool LoadEffect(const std::filesystem::path& file, Effect& effect, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return false;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which is tested next.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        error = file.string() + ": not valid JSON";
        return false;
    }
    if (!ParseEffect(json, effect, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

void NormalizePeak(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float sample : samples)
        loudest = std::max(loudest, std::abs(sample));
    // Silence has no peak to scale from, and dividing by 0 would spoil the samples.
    if (loudest <= 0)
        return;
    const float scale = peak / loudest;
    for (float& sample : samples)
        sample *= scale;
}

SoundBuffer RenderEffect(const Effect& effect) {
    SoundBuffer buffer;
    // Rounded up so the last partial sample has room: 0.25 s takes 12000 samples.
    buffer.samples.assign(static_cast<size_t>(std::ceil(effect.Length() * kSampleRate)), 0.0f);
    unsigned seed = 1;
    // Each tone gets its own seed, and the seeds are the same on every render.
    for (const Tone& tone : effect.tones)
        RenderTone(tone, buffer.samples, 0, seed++ * 2654435761u);
    NormalizePeak(buffer.samples, effect.peak);
    return buffer;
}

}  // namespace platform::audio
