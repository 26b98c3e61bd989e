/*
 * Synthesizes tones from parameters and reads those parameters from JSON. ParseTone checks an
 * object's keys and ranges and fills a Tone, leaving fields that are not mentioned at their
 * defaults. RenderTone then plays the tone's repeats, and RenderNote computes each sample from
 * oscillator and noise through a low-pass filter and the envelope. Samples are added to the
 * caller's buffer, so many tones can share it, but the caller must size it first.
 */
#include "platform/audio/Tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::audio {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Turns a pitch interval into a frequency factor: 12 gives 2, -12 gives 0.5 and 0 gives 1.
float Semitones(float semitones) {
    return std::exp2(semitones / 12.0f);
}

// Expects a phase from 0 up to but not including 1, one full cycle, and returns -1 to 1. The
// triangle starts at its top: phase 0 gives 1, 0.5 gives -1.
float Oscillate(Waveform waveform, float phase) {
    switch (waveform) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Triangle:
            return 4.0f * std::abs(phase - 0.5f) - 1.0f;
        case Waveform::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Waveform::Saw:
            return 2.0f * phase - 1.0f;
        // Silent here because RenderNote sets the noise share to 1 for this waveform and takes the
        // signal from NoiseSource.
        case Waveform::Noise:
            return 0.0f;
    }
    return 0.0f;
}

// A small, fast generator: effects need noise that sounds white, not statistics.
struct NoiseSource {
    // Must not start at 0: the shifts and xors would keep it there, and Next would return -1
    // forever.
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit range onto about -1 to 1.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// Adds one note to out from sample start on. A note reaching past the end of out is cut there; the
// buffer does not grow.
void RenderNote(const Tone& tone, float semitones, std::vector<float>& out, size_t start,
                NoiseSource& noise) {
    const float noteLength = tone.envelope.Length();
    const auto samples = static_cast<size_t>(std::ceil(noteLength * kSampleRate));
    const float baseFrequency = tone.frequency * Semitones(semitones);
    const float noiseShare = tone.waveform == Waveform::Noise ? 1.0f : std::clamp(tone.noise, 0.0f, 1.0f);
    // Coefficient of a one-pole low-pass filter: the lower the cutoff, the smaller the step taken
    // towards each new sample. Without a cutoff it is 1, so filtered equals raw and the filter has
    // no effect.
    const float smoothing =
        tone.lowpassHz > 0 ? 1.0f - std::exp(-kTwoPi * tone.lowpassHz / kSampleRate) : 1.0f;
    float phase = 0;
    float filtered = 0;
    for (size_t i = 0; i < samples && start + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // The slide is linear in semitones, not in hertz, and reaches its full amount at the
        // note's end. With a slide of 12 over 0.5 s, the pitch is 6 semitones up at 0.25 s, a
        // factor of about 1.41.
        const float slide = noteLength > 0 ? tone.slideSemitones * t / noteLength : 0.0f;
        const float vibrato = tone.vibratoSemitones * std::sin(kTwoPi * tone.vibratoHz * t);
        const float frequency = baseFrequency * Semitones(slide + vibrato);
        const float raw = (1.0f - noiseShare) * Oscillate(tone.waveform, phase) + noiseShare * noise.Next();
        filtered += smoothing * (raw - filtered);
        // The envelope is applied after the filter, so the filter does not smear the attack and
        // release.
        out[start + i] += tone.gain * tone.envelope.LevelAt(t) * filtered;
        // Phase is accumulated from sample to sample, not computed as frequency times t, which
        // would make the wave jump whenever slide or vibrato changes the frequency.
        phase += frequency / kSampleRate;
        // Keeps the phase in the single cycle Oscillate expects.
        phase -= std::floor(phase);
    }
}

// A missing key succeeds and leaves out as it was, so defaults come from the struct being filled.
// On failure out is not touched either.
bool ReadNumber(const nlohmann::json& json, const char* key, float& out, float low, float high,
                std::string& error) {
    const auto found = json.find(key);
    if (found == json.end())
        return true;
    if (!found->is_number()) {
        error = std::string("\"") + key + "\" must be a number";
        return false;
    }
    // Checked as a double before narrowing, so a huge number is refused by its real value.
    const double value = found->get<double>();
    if (!std::isfinite(value) || value < low || value > high) {
        error = std::string("\"") + key + "\" must lie between " + std::to_string(low) + " and " +
                std::to_string(high);
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

// Also guards the readers that run after it: find on a JSON value that is not an object reports
// the key as missing, so a plain number would otherwise pass as a tone with all defaults.
bool OnlyKeys(const nlohmann::json& json, std::initializer_list<const char*> keys, const char* what,
              std::string& error) {
    if (!json.is_object()) {
        error = std::string(what) + " must be an object";
        return false;
    }
    for (const auto& item : json.items()) {
        // A named copy: the browser build's compiler cannot capture a structured binding.
        const std::string& key = item.key();
        if (std::none_of(keys.begin(), keys.end(), [&](const char* known) { return key == known; })) {
            error = "unknown key \"" + key + "\" in " + what;
            return false;
        }
    }
    return true;
}

bool ParseWaveform(const nlohmann::json& json, Waveform& out, std::string& error) {
    const auto found = json.find("waveform");
    if (found == json.end())
        return true;
    static constexpr std::pair<const char*, Waveform> kNames[] = {{"sine", Waveform::Sine},
                                                                  {"triangle", Waveform::Triangle},
                                                                  {"square", Waveform::Square},
                                                                  {"saw", Waveform::Saw},
                                                                  {"noise", Waveform::Noise}};
    // A value that is not a string matches no name and ends in the same error as an unknown one.
    for (const auto& [name, waveform] : kNames) {
        if (found->is_string() && found->get<std::string>() == name) {
            out = waveform;
            return true;
        }
    }
    error = "\"waveform\" must be one of sine, triangle, square, saw, noise";
    return false;
}

bool ParseEnvelope(const nlohmann::json& json, Envelope& envelope, std::string& error) {
    if (!OnlyKeys(json, {"attack", "decay", "sustainLevel", "sustain", "release"}, "the envelope", error))
        return false;
    return ReadNumber(json, "attack", envelope.attack, 0, 5, error) &&
           ReadNumber(json, "decay", envelope.decay, 0, 5, error) &&
           ReadNumber(json, "sustainLevel", envelope.sustainLevel, 0, 1, error) &&
           ReadNumber(json, "sustain", envelope.sustain, 0, 10, error) &&
           ReadNumber(json, "release", envelope.release, 0.001f, 5, error);
}

bool ParseRepeat(const nlohmann::json& json, Tone& tone, std::string& error) {
    if (!OnlyKeys(json, {"count", "interval", "semitones"}, "the repeat", error))
        return false;
    // Read through a float because ReadNumber fills floats; it starts at the current count so that
    // a missing key keeps it. The cast below drops a fraction, so 3.9 becomes 3.
    float count = static_cast<float>(tone.repeatCount);
    if (!ReadNumber(json, "count", count, 1, 64, error) ||
        !ReadNumber(json, "interval", tone.repeatInterval, 0.001f, 5, error))
        return false;
    tone.repeatCount = static_cast<int>(count);
    if (const auto steps = json.find("semitones"); steps != json.end()) {
        if (!steps->is_array() ||
            !std::all_of(steps->begin(), steps->end(), [](const auto& step) { return step.is_number(); })) {
            error = "\"semitones\" of the repeat must be a list of numbers";
            return false;
        }
        tone.repeatSemitones = steps->get<std::vector<float>>();
    }
    return true;
}

}  // namespace

float Envelope::LevelAt(float seconds) const {
    if (seconds < 0)
        return 0;
    // The strict comparison skips a stage of length 0, so none of the divisions here is by zero.
    if (seconds < attack)
        return seconds / attack;
    seconds -= attack;
    if (seconds < decay)
        return 1.0f + (sustainLevel - 1.0f) * seconds / decay;
    seconds -= decay;
    if (seconds < sustain)
        return sustainLevel;
    seconds -= sustain;
    if (seconds < release)
        return sustainLevel * (1.0f - seconds / release);
    return 0;
}

// The start of the last repeat plus one envelope: delay 0.05, 3 repeats 0.1 apart and an envelope
// of 0.2 give 0.05 + 0.2 + 0.2 = 0.45 s.
float Tone::Length() const {
    return delay + static_cast<float>(repeatCount - 1) * repeatInterval + envelope.Length();
}

float Tone::RepeatSemitones(int repeat) const {
    const int listed = static_cast<int>(repeatSemitones.size());
    if (listed == 0)
        return 0;
    if (repeat < listed)
        return repeatSemitones[repeat];
    // Past the list, the last interval continues: {0, 4, 7} goes on with 10 and 13. A single entry
    // is its own step, so {2} gives 2, 4, 6.
    const float step =
        listed > 1 ? repeatSemitones[listed - 1] - repeatSemitones[listed - 2] : repeatSemitones[0];
    return repeatSemitones[listed - 1] + step * static_cast<float>(repeat - listed + 1);
}

// The offset is in samples, while the tone's delay and interval are in seconds. Repeats may
// overlap, since notes are added together.
void RenderTone(const Tone& tone, std::vector<float>& out, size_t offset, unsigned seed) {
    // Setting the lowest bit keeps the state from being 0 for any seed. The repeats share this
    // source, so its sequence runs on from one to the next instead of restarting.
    NoiseSource noise{seed | 1u};
    for (int repeat = 0; repeat < tone.repeatCount; ++repeat) {
        const float start = tone.delay + static_cast<float>(repeat) * tone.repeatInterval;
        RenderNote(tone, tone.RepeatSemitones(repeat), out,
                   offset + static_cast<size_t>(std::lround(start * kSampleRate)), noise);
    }
}

// Fields are written as they are read, so after a failure the tone may be partly changed and
// should be dropped, as ParseMusicPattern does.
bool ParseTone(const nlohmann::json& json, Tone& tone, std::string& error) {
    if (!OnlyKeys(json,
                  {"waveform", "frequency", "slide", "vibratoHz", "vibratoSemitones", "noise", "lowpass",
                   "gain", "delay", "envelope", "repeat"},
                  "a tone", error))
        return false;
    if (!ParseWaveform(json, tone.waveform, error) ||
        !ReadNumber(json, "frequency", tone.frequency, 20, 20000, error) ||
        !ReadNumber(json, "slide", tone.slideSemitones, -48, 48, error) ||
        !ReadNumber(json, "vibratoHz", tone.vibratoHz, 0, 50, error) ||
        !ReadNumber(json, "vibratoSemitones", tone.vibratoSemitones, 0, 12, error) ||
        !ReadNumber(json, "noise", tone.noise, 0, 1, error) ||
        !ReadNumber(json, "lowpass", tone.lowpassHz, 0, 20000, error) ||
        !ReadNumber(json, "gain", tone.gain, 0, 4, error) ||
        !ReadNumber(json, "delay", tone.delay, 0, 5, error))
        return false;
    // The nested objects are optional; when present, they check their own keys and ranges.
    if (const auto envelope = json.find("envelope");
        envelope != json.end() && !ParseEnvelope(*envelope, tone.envelope, error))
        return false;
    if (const auto repeat = json.find("repeat"); repeat != json.end() && !ParseRepeat(*repeat, tone, error))
        return false;
    return true;
}

}  // namespace platform::audio
