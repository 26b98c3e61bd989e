/*
 * Turns a JSON tune into one pass of looped audio. LoadMusicPattern reads a file and hands the
 * JSON to ParseMusicPattern, which checks the header first, then the instruments, then the
 * channels, because a channel is checked against the instruments already read. Note names become
 * frequencies during parsing, so RenderMusicLoop works only on numbers. It adds the notes into one
 * long buffer through RenderTone, folds the tail back onto the start and scales the result. Parse
 * failures travel up as false plus a message, which gains the channel or instrument and then the
 * file on its way.
 */
#include "platform/audio/MusicPattern.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/audio/Effect.h"

namespace platform::audio {

namespace {

// Appends one entry per whitespace-separated word, so any spacing between steps works. A rest is
// stored as 0, the same value NoteFrequency returns for a bad name, which is why "." is tested
// before the lookup.
bool ParseNotes(const std::string& text, std::vector<float>& notes, std::string& error) {
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (word == ".") {
            notes.push_back(0);
            continue;
        }
        const float frequency = NoteFrequency(word);
        if (frequency <= 0) {
            error = "\"" + word + "\" is not a note (expected a name and octave such as C4, F#3, Bb2, or .)";
            return false;
        }
        notes.push_back(frequency);
    }
    // An empty list must not get through: ParseMusicPattern and RenderMusicLoop both take a
    // remainder by the channel's step count, which would then divide by zero.
    if (notes.empty()) {
        error = "\"notes\" holds no steps";
        return false;
    }
    return true;
}

// Needs pattern.instruments filled in already, since the instrument name is looked up there. That
// check is what lets RenderMusicLoop use at() without handling a missing name.
bool ParseChannel(const nlohmann::json& json, const MusicPattern& pattern, MusicChannel& channel,
                  std::string& error) {
    if (!json.is_object() || !json.contains("instrument") || !json["instrument"].is_string() ||
        !json.contains("notes") || !json["notes"].is_string()) {
        error = "a channel needs \"instrument\" and \"notes\" strings";
        return false;
    }
    // Unknown keys are errors, so a misspelled "gain" is reported instead of leaving the channel
    // at its default level.
    for (const auto& [key, value] : json.items()) {
        if (key != "instrument" && key != "notes" && key != "gain") {
            error = "unknown key \"" + key + "\" in a channel";
            return false;
        }
    }
    channel.instrument = json["instrument"].get<std::string>();
    if (!pattern.instruments.contains(channel.instrument)) {
        error = "no instrument \"" + channel.instrument + "\"";
        return false;
    }
    if (json.contains("gain")) {
        if (!json["gain"].is_number() || json["gain"].get<double>() < 0 || json["gain"].get<double>() > 4) {
            error = "\"gain\" must be a number from 0 to 4";
            return false;
        }
        channel.gain = json["gain"].get<float>();
    }
    return ParseNotes(json["notes"].get<std::string>(), channel.notes, error);
}

// Checks the names of all top-level keys, but reads only the three numbers; ParseMusicPattern
// reads the instruments and channels itself.
bool ParseHeader(const nlohmann::json& json, MusicPattern& pattern, std::string& error) {
    for (const auto& [key, value] : json.items()) {
        if (key != "tempo" && key != "stepsPerBeat" && key != "peak" && key != "instruments" &&
            key != "channels") {
            error = "unknown key \"" + key + "\" (expected tempo, stepsPerBeat, peak, instruments, channels)";
            return false;
        }
    }
    // A missing key counts as success and leaves the pattern's default in place. The lower limits
    // for tempo and stepsPerBeat stay above zero because StepSeconds divides by both.
    const auto number = [&](const char* key, double low, double high, auto& out) {
        if (!json.contains(key))
            return true;
        if (!json[key].is_number() || json[key].get<double>() < low || json[key].get<double>() > high) {
            error = std::string("\"") + key + "\" must be a number from " + std::to_string(low) + " to " +
                    std::to_string(high);
            return false;
        }
        // The cast follows the type of the target field. For the integer stepsPerBeat it drops the
        // fraction, so 2.5 becomes 2.
        out = static_cast<std::decay_t<decltype(out)>>(json[key].get<double>());
        return true;
    };
    // The chain stops at the first failure, so error describes that key and later ones are not
    // read.
    return number("tempo", 20, 300, pattern.tempo) && number("stepsPerBeat", 1, 16, pattern.stepsPerBeat) &&
           number("peak", 0.01, 1, pattern.peak);
}

}  // namespace

// The longest channel sets the loop's length; with no channels the result is 0.
int MusicPattern::Steps() const {
    size_t steps = 0;
    for (const MusicChannel& channel : channels)
        steps = std::max(steps, channel.notes.size());
    return static_cast<int>(steps);
}

// Rounds once, over the whole loop. At tempo 100 with 2 steps a beat a step lasts 60 / 100 / 2 =
// 0.3 s, so 8 steps give 2.4 s times the sample rate.
size_t MusicPattern::LoopSamples() const {
    return static_cast<size_t>(std::lround(Steps() * StepSeconds() * kSampleRate));
}

float NoteFrequency(const std::string& name) {
    // Octave numbers change at C, not at A, so A and B sit at the top of their octave with 9 and
    // 11.
    static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return 0;
    int semitone = kSemitoneOfLetter[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') {
        // The result may leave 0 to 11, which the sum below absorbs: Cb4 gives -1 and comes out at
        // the same pitch as B3.
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    // Exactly one octave digit must remain. The length is compared first, so for "Bb", where the
    // accidental used up the last character, name[at] is not read as a digit.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8')
        return 0;
    const int octave = name[at] - '0';
    // Semitones away from A4, which is semitone 9 of octave 4. Bb2 gives 10 - 9 + 12 * (2 - 4) =
    // -23, and 440 * 2^(-23/12) is about 116.5 Hz.
    const int fromA4 = semitone - 9 + 12 * (octave - 4);
    return 440.0f * std::exp2(static_cast<float>(fromA4) / 12.0f);
}

// Fills the pattern as it goes and appends channels, so pass a fresh one and discard it on
// failure, when it may be half filled.
bool ParseMusicPattern(const nlohmann::json& json, MusicPattern& pattern, std::string& error) {
    if (!json.is_object()) {
        error = "a music pattern must be an object";
        return false;
    }
    if (!ParseHeader(json, pattern, error))
        return false;
    if (!json.contains("instruments") || !json["instruments"].is_object()) {
        error = "\"instruments\" must be an object of tones by name";
        return false;
    }
    for (const auto& [name, value] : json["instruments"].items()) {
        Tone tone;
        if (!ParseTone(value, tone, error)) {
            error = "instrument \"" + name + "\": " + error;
            return false;
        }
        pattern.instruments[name] = tone;
    }
    if (!json.contains("channels") || !json["channels"].is_array() || json["channels"].empty()) {
        error = "\"channels\" must be a list of at least one channel";
        return false;
    }
    for (size_t i = 0; i < json["channels"].size(); ++i) {
        MusicChannel channel;
        if (!ParseChannel(json["channels"][i], pattern, channel, error)) {
            error = "channel " + std::to_string(i) + ": " + error;
            return false;
        }
        pattern.channels.push_back(std::move(channel));
    }
    // The loop length is known only once all channels are read, so this check needs its own pass.
    // With a longest channel of 8 steps, one of 4 fits twice, while one of 3 is refused because
    // its repeat would be cut off at the seam.
    const size_t steps = static_cast<size_t>(pattern.Steps());
    for (size_t i = 0; i < pattern.channels.size(); ++i) {
        if (steps % pattern.channels[i].notes.size() != 0) {
            error = "channel " + std::to_string(i) + ": its " +
                    std::to_string(pattern.channels[i].notes.size()) + " steps do not divide the loop's " +
                    std::to_string(steps);
            return false;
        }
    }
    return true;
}

bool LoadMusicPattern(const std::filesystem::path& file, MusicPattern& pattern, std::string& error) {
    std::ifstream in(file);
    // The last argument turns off parse exceptions: bad JSON comes back as a discarded value,
    // tested below.
    const nlohmann::json json = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!in || json.is_discarded()) {
        error = file.string() + ": " + (in ? "not valid JSON" : "cannot be opened");
        return false;
    }
    if (!ParseMusicPattern(json, pattern, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

SoundBuffer RenderMusicLoop(const MusicPattern& pattern) {
    const size_t loop = pattern.LoopSamples();
    // Only the envelope counts here, not Tone::Length, because delay and repeats are switched off
    // for notes below.
    float longestNote = 0;
    for (const auto& [name, tone] : pattern.instruments)
        longestNote = std::max(longestNote, tone.envelope.Length());
    // Leaves room for the longest note to start at the very end of the loop and still ring out.
    // RenderTone drops what falls past the buffer, so a shorter tail would cut notes off.
    std::vector<float> rendered(loop + static_cast<size_t>(std::ceil(longestNote * kSampleRate)) + 1, 0.0f);
    const int steps = pattern.Steps();
    // A fixed starting seed makes the same pattern render to the same samples each time.
    unsigned seed = 7;
    for (const MusicChannel& channel : pattern.channels) {
        // A copy, since the gain, frequency and repeat settings are changed for this channel while
        // the pattern's instrument may serve others.
        Tone tone = pattern.instruments.at(channel.instrument);
        tone.gain *= channel.gain;
        // The step grid alone decides when a note starts, so the instrument's own delay and
        // repeats must not shift or multiply it.
        tone.delay = 0;
        tone.repeatCount = 1;
        for (int step = 0; step < steps; ++step) {
            // The remainder repeats a short channel: with 4 notes in a loop of 8 steps, step 5
            // plays note 1.
            const float frequency = channel.notes[static_cast<size_t>(step) % channel.notes.size()];
            if (frequency <= 0)
                continue;
            tone.frequency = frequency;
            // Computed from the step number instead of adding up rounded step lengths, so rounding
            // errors do not build up over the loop.
            const auto start = static_cast<size_t>(std::lround(step * pattern.StepSeconds() * kSampleRate));
            RenderTone(tone, rendered, start, seed++);
        }
    }
    // What rings past the end sounds over the next pass's beginning.
    SoundBuffer buffer;
    buffer.samples.assign(rendered.begin(), rendered.begin() + static_cast<std::ptrdiff_t>(loop));
    // The remainder also handles a note that rings longer than the whole loop: with a loop of 1000
    // samples, sample 2300 lands on 300.
    for (size_t i = loop; i < rendered.size(); ++i)
        buffer.samples[(i - loop) % loop] += rendered[i];
    // Comes after the fold, because adding the tail can raise the loudest sample.
    NormalizePeak(buffer.samples, pattern.peak);
    return buffer;
}

}  // namespace platform::audio
