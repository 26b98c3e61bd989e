/*
 * Follows an effect from its JSON parameters to rendered samples. The first test runs over the
 * game's real effect files, so a file added there is covered without a change here; the others use
 * small sets written in place. Parsing and loading answer with a bool and fill an error text,
 * while the sound bank collects such problems and carries on with the next file.
 */
#include "platform/audio/Effect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundBank.h"
#include "support/TempDataFolder.h"
#include "support/platform/audio/Samples.h"

using namespace platform::audio;

namespace {}  // namespace

// Every effect file of the game, rendered as at start-up.
TEST(Effects, EveryEffectFileRendersAnAudibleClippingFreeSoundOfItsLengthThatEndsInSilence) {
    const auto files = JsonFilesIn(kAudioFolder);
    // An empty folder would let the loop below pass without checking anything.
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        Effect effect;
        std::string error;
        ASSERT_TRUE(LoadEffect(file, effect, error)) << error;
        const SoundBuffer sound = RenderEffect(effect);
        // Rounded up, so a last part of a sample still gets a place in the buffer.
        EXPECT_EQ(sound.samples.size(), static_cast<size_t>(std::ceil(effect.Length() * kSampleRate)));
        EXPECT_GT(sound.Seconds(), 0.02);
        EXPECT_LT(sound.Seconds(), 3.0) << "an effect, not a tune";
        const float peak = Peak(sound.samples);
        EXPECT_LE(peak, 1.0f);
        EXPECT_NEAR(peak, effect.peak, 1e-4f) << "scaled to its peak, so never silent";
        // The last millisecond is the envelope's end.
        EXPECT_LT(Peak(sound.samples, sound.samples.size() - kSampleRate / 1000), 0.01f);
        // Checked apart from the peak, because a search for the largest value can pass over a NaN.
        EXPECT_TRUE(std::all_of(sound.samples.begin(), sound.samples.end(),
                                [](float s) { return std::isfinite(s); }));
    }
}

TEST(Effects, LengthCountsDelayRepeatsAndTheWholeEnvelope) {
    Effect effect;
    std::string error;
    ASSERT_TRUE(ParseEffect(nlohmann::json::parse(R"({"tones": [
        {"frequency": 440, "envelope": {"attack": 0.01, "decay": 0.02, "sustain": 0.03, "release": 0.04}},
        {"frequency": 880, "delay": 0.05, "repeat": {"count": 3, "interval": 0.1},
         "envelope": {"attack": 0.01, "decay": 0.01, "sustain": 0, "release": 0.08}}]})"),
                            effect, error))
        << error;
    // The longest tone decides. The second one waits 0.05, starts its third repeat two intervals
    // of 0.1 later and then needs its whole envelope of 0.01 + 0.01 + 0 + 0.08, which makes 0.35.
    // The first is over after 0.1.
    EXPECT_NEAR(effect.Length(), 0.05f + 0.2f + 0.1f, 1e-6f);
    EXPECT_EQ(RenderEffect(effect).samples.size(), static_cast<size_t>(std::ceil(0.35f * kSampleRate)));
}

TEST(Effects, RepeatsRiseByTheirListedStepsAndKeepRisingByTheLast) {
    Tone tone;
    // The last listed rise is 7 - 4 = 3, so the repeats past the list go on to 10 and 13.
    tone.repeatSemitones = {0, 4, 7};
    const float expected[] = {0, 4, 7, 10, 13};
    for (int repeat = 0; repeat < 5; ++repeat)
        EXPECT_FLOAT_EQ(tone.RepeatSemitones(repeat), expected[repeat]) << repeat;
}

TEST(Effects, BadParameterSetsAreRefusedNamingTheProblem) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // Unknown keys such as "envelop" and "volume" are refused and not ignored, so a misspelled
    // name cannot quietly leave a default in place. An empty tone {} stands where the tone is not
    // the point.
    const Case cases[] = {
        {R"({"tones": []})", "tones"},
        {R"({"peak": 1.5, "tones": [{}]})", "peak"},
        {R"({"tones": [{"waveform": "organ"}]})", "waveform"},
        {R"({"tones": [{"frequency": -3}]})", "frequency"},
        {R"({"tones": [{"frequency": "high"}]})", "frequency"},
        {R"({"tones": [{"envelope": {"release": 0}}]})", "release"},
        {R"({"tones": [{"envelop": {}}]})", "envelop"},
        {R"({"tones": [{"repeat": {"count": 1000}}]})", "count"},
        {R"({"tones": [{"repeat": {"semitones": [0, "x"]}}]})", "semitones"},
        {R"({"volume": 1, "tones": [{}]})", "volume"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Effect effect;
        std::string error;
        EXPECT_FALSE(ParseEffect(nlohmann::json::parse(c.json), effect, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(Effects, ABadFileIsLeftOutOfTheBankAndTheOthersLoad) {
    TempDataFolder temp;
    const auto& folder = temp.Path();
    // A real effect lies beside the broken file, to show that one failure does not stop the others
    // from loading.
    std::filesystem::copy_file(kAudioFolder / "ui_tap.json", folder / "ui_tap.json");
    temp.Write("broken.json", "{ not json");
    SoundBank bank;
    const auto problems = bank.LoadFolder(folder);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("broken.json"), std::string::npos) << problems[0];
    // The bank knows an effect by its file name without the extension.
    EXPECT_NE(bank.Effect("ui_tap"), nullptr);
    EXPECT_EQ(bank.Effect("broken"), nullptr);
}
