#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/Tone.h"

namespace platform::audio {

// A looping tune: channels of notes on a step grid, each played by a named instrument (a tone parameter
// set whose frequency the note replaces).
//   { "tempo": 100, "stepsPerBeat": 2, "peak": 0.5,
//     "instruments": { "bass": { "waveform": "triangle", "envelope": {...} } },
//     "channels": [ { "instrument": "bass", "gain": 0.8, "notes": "C2 . . . G2 . . ." } ] }
// A note is a name and octave (C4, F#3, Bb2); "." rests. A channel shorter than the longest repeats, so its
// length must divide the loop's.
struct MusicChannel {
    std::string instrument;
    float gain = 1.0f;
    std::vector<float> notes;  // Hz per step, 0 for a rest
};

struct MusicPattern {
    float tempo = 100.0f;  // beats a minute
    int stepsPerBeat = 2;
    float peak = 0.5f;
    std::map<std::string, Tone> instruments;
    std::vector<MusicChannel> channels;

    int Steps() const;
    double StepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
    // Samples in one pass of the loop.
    size_t LoopSamples() const;
};

// The frequency of a note name (A4 = 440 Hz), or 0 when it is not one.
float NoteFrequency(const std::string& name);

bool ParseMusicPattern(const nlohmann::json& json, MusicPattern& pattern, std::string& error);
bool LoadMusicPattern(const std::filesystem::path& file, MusicPattern& pattern, std::string& error);

// Renders exactly one pass of the loop. Notes ringing past the end are folded onto the start, so playing the
// buffer over and over sounds as the tune played on forever: no gap and no click at the seam.
SoundBuffer RenderMusicLoop(const MusicPattern& pattern);

}  // namespace platform::audio
