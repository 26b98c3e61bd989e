#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/AudioFormat.h"

namespace platform::audio {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

// Attack, decay to the sustain level, hold, release to silence; seconds.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustainLevel = 0.6f;
    float sustain = 0.0f;
    float release = 0.1f;

    float Length() const { return attack + decay + sustain + release; }
    // The level at a time after the start; zero from Length() on.
    float LevelAt(float seconds) const;
};

// One synthesised voice of an effect: an oscillator (with some noise mixed in) under an envelope, its pitch
// sliding over the note, through a one-pole low-pass, played once or repeated at rising pitches.
struct Tone {
    Waveform waveform = Waveform::Sine;
    float frequency = 440.0f;     // Hz at the start
    float slideSemitones = 0.0f;  // pitch change over the note's envelope
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
    float noise = 0.0f;      // share of white noise mixed into the oscillator, 0 to 1
    float lowpassHz = 0.0f;  // 0: no filter
    float gain = 1.0f;
    float delay = 0.0f;  // seconds before the first note
    Envelope envelope;
    int repeatCount = 1;                 // notes played
    float repeatInterval = 0.1f;         // seconds between note starts
    std::vector<float> repeatSemitones;  // pitch of each repeat over the first; repeats past the list keep
                                         // rising by the last step

    // Seconds from the effect's start to this tone's silence.
    float Length() const;
    float RepeatSemitones(int repeat) const;
};

// Adds the tone into out (mono, kSampleRate), starting at sample `offset`; out must be long enough.
// The noise is drawn from `seed`, so the same tone renders the same samples.
void RenderTone(const Tone& tone, std::vector<float>& out, size_t offset, unsigned seed);

// Reads a tone from its JSON parameter set; unknown keys and bad values are reported in `error` with their
// key, and false is returned.
bool ParseTone(const nlohmann::json& json, Tone& tone, std::string& error);

}  // namespace platform::audio
