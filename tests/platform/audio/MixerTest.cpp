/*
 * Checks how the mixer turns voices into one stereo stream, and how a music pattern becomes a loop
 * without a seam. The mixer tests play square waves of known level, render a stretch of time and
 * compare peaks. A mixer carries its voices and gliding levels on from one Render to the next, so
 * the order of Play, volume changes and Render is part of each test. The MusicLoop tests need no
 * mixer: they parse a pattern and look at the samples directly.
 */
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/MusicPattern.h"
#include "support/platform/audio/Samples.h"

using namespace platform::audio;

namespace {

// A full-scale square wave: the loudest thing a voice can carry.
SoundBuffer FullScale(double seconds, float hz = 220) {
    // The place within a period is i * hz / kSampleRate without its whole part; the first half
    // gives 1 and the second -1. As no sample is ever 0, a voice's peak is its volume, and a zero
    // in the output means that it is not heard.
    SoundBuffer sound;
    sound.samples.resize(static_cast<size_t>(seconds * kSampleRate));
    for (size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = std::fmod(static_cast<float>(i) * hz / kSampleRate, 1.0f) < 0.5f ? 1.0f : -1.0f;
    return sound;
}

// Returns left and right samples in turn, so an index into the result is a frame times kChannels.
// Some tests drop the result and call this only to let time pass.
std::vector<float> Render(Mixer& mixer, double seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * kSampleRate) * kChannels);
    mixer.Render(out.data(), static_cast<int>(out.size() / kChannels));
    return out;
}

}  // namespace

TEST(Mixer, ThirtyTwoFullScaleVoicesStayBelowFullScaleAfterTheLimiter) {
    // Play receives a pointer to the sound, so here and below the buffer is declared before the
    // mixer and outlives it.
    const SoundBuffer loud = FullScale(0.5);
    Mixer mixer;
    // Even voices go left and odd ones right, so each side gets 16 and could add up to 16 times
    // full scale. The slightly different pitches keep the waves from running in step.
    for (int voice = 0; voice < Mixer::kVoices; ++voice)
        mixer.Play(
            {.sound = &loud, .volume = 1.0f, .pitch = 1.0f + 0.01f * voice, .pan = voice % 2 ? 1.0f : -1.0f});
    const std::vector<float> out = Render(mixer, 0.3);
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::kVoices);
    EXPECT_LT(Peak(out), 1.0f);
    EXPECT_GT(Peak(out), 0.5f) << "limited, not silenced";
}

TEST(Mixer, ZeroVolumeOnAnyLevelGivesSilence) {
    const SoundBuffer loud = FullScale(0.5);
    struct Case {
        const char* what;
        void (*set)(Mixer&);
    };
    // The sound is played without naming a bus, which puts it on Effects, so the last case reaches
    // it as well.
    const Case cases[] = {
        {"master", [](Mixer& m) { m.SetMasterVolume(0); }},
        {"muted", [](Mixer& m) { m.SetMuted(true); }},
        {"effects bus", [](Mixer& m) { m.SetBusVolume(Bus::Effects, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mixer mixer;
        c.set(mixer);
        mixer.Play({.sound = &loud, .volume = 1.0f});
        const std::vector<float> out = Render(mixer, 0.2);
        // The level glides down over a few milliseconds rather than clicking; after that nothing is heard.
        EXPECT_EQ(Peak(out, static_cast<size_t>(0.1 * kSampleRate) * kChannels), 0.0f);
        EXPECT_TRUE(mixer.ActiveVoices() == 1) << "the voice still plays, unheard";
    }
}

TEST(Mixer, TheMusicBusVolumeLeavesEffectsAlone) {
    const SoundBuffer loud = FullScale(0.5);
    Mixer mixer;
    mixer.SetBusVolume(Bus::Music, 0);
    mixer.Play({.sound = &loud, .bus = Bus::Music, .loop = true});
    EXPECT_EQ(Peak(Render(mixer, 0.2), static_cast<size_t>(0.1 * kSampleRate) * kChannels), 0.0f);
    mixer.Play({.sound = &loud, .volume = 0.5f});
    // Shows that the silence before came from the music bus alone: with the master down, this
    // effect would not be heard either.
    EXPECT_GT(Peak(Render(mixer, 0.1)), 0.4f);
}

TEST(Mixer, ANewSoundTakesTheOldestVoiceWhenAllAreBusy) {
    // Two seconds is far more than the few milliseconds rendered here, so a voice that no longer
    // plays must have been taken and cannot have run out.
    const SoundBuffer longSound = FullScale(2.0);
    Mixer mixer;
    std::vector<VoiceId> voices;
    for (int i = 0; i < Mixer::kVoices; ++i) {
        voices.push_back(mixer.Play({.sound = &longSound, .volume = 0.1f}));
        Render(mixer, 0.001);  // each one starts after the last
    }
    const VoiceId extra = mixer.Play({.sound = &longSound, .volume = 0.1f});
    Render(mixer, 0.001);
    EXPECT_FALSE(mixer.IsPlaying(voices.front())) << "the oldest went";
    EXPECT_TRUE(mixer.IsPlaying(extra));
    for (size_t i = 1; i < voices.size(); ++i)
        EXPECT_TRUE(mixer.IsPlaying(voices[i])) << i;
}

TEST(Mixer, StealingSparesTheMusicWhileEffectsCanGive) {
    const SoundBuffer longSound = FullScale(2.0);
    Mixer mixer;
    const VoiceId music = mixer.Play({.sound = &longSound, .bus = Bus::Music, .loop = true});
    Render(mixer, 0.001);
    // Music holds one of the 32 voices, so 36 effects compete for 31 and five have to give way. By
    // age alone the music would be the first to go.
    for (int i = 0; i < Mixer::kVoices + 4; ++i)
        mixer.Play({.sound = &longSound, .volume = 0.1f});
    Render(mixer, 0.001);
    EXPECT_TRUE(mixer.IsPlaying(music));
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::kVoices);
}

TEST(Mixer, AVoiceEndsWithItsSoundOrWhenStoppedAndALoopGoesOn) {
    // The 0.2 s rendered below is four times this length, so only a loop can still be playing.
    const SoundBuffer shortSound = FullScale(0.05);
    Mixer mixer;
    const VoiceId once = mixer.Play({.sound = &shortSound});
    const VoiceId looped = mixer.Play({.sound = &shortSound, .loop = true});
    const VoiceId stopped = mixer.Play({.sound = &shortSound, .loop = true});
    mixer.Stop(stopped);
    Render(mixer, 0.2);
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(looped));
    EXPECT_FALSE(mixer.IsPlaying(stopped));
    // 0 is the id that stands for no voice; a request without a sound gets it.
    EXPECT_EQ(mixer.Play({.sound = nullptr}), 0u);
}

TEST(Mixer, PanSendsAVoiceToOneSideAndPitchSpeedsItUp) {
    const SoundBuffer sound = FullScale(0.1);
    Mixer mixer;
    mixer.Play({.sound = &sound, .volume = 0.5f, .pitch = 2.0f, .pan = -1.0f});
    const std::vector<float> out = Render(mixer, 0.08);
    float left = 0, right = 0;
    size_t lastHeard = 0;
    for (size_t frame = 0; frame < out.size() / 2; ++frame) {
        left = std::max(left, std::abs(out[2 * frame]));
        right = std::max(right, std::abs(out[2 * frame + 1]));
        // The wave is never 0 while it sounds, so the last frame that differs from 0 marks its
        // end. At double pitch the 0.1 s last 0.05 s, and rendering 0.08 s leaves silence behind
        // it.
        if (out[2 * frame] != 0)
            lastHeard = frame;
    }
    EXPECT_GT(left, 0.5f);
    EXPECT_LT(right, 1e-6f);
    EXPECT_NEAR(static_cast<double>(lastHeard) / kSampleRate, 0.05, 0.002)
        << "twice the speed, half the length";
}

TEST(Mixer, MusicDipsWhileAFanfarePlaysAndComesBackAfter) {
    const SoundBuffer music = FullScale(1.0, 110);
    const SoundBuffer fanfare = FullScale(0.3);
    Mixer mixer;
    // Looped, because the test renders 2.2 s in all and the music is only 1 s long.
    mixer.Play({.sound = &music, .bus = Bus::Music, .volume = 0.5f, .loop = true});
    const float before = Peak(Render(mixer, 0.2));
    // At volume 0 the fanfare adds nothing to the mix, so what is measured is the music alone.
    // Even unheard, it still ducks the music.
    mixer.Play({.sound = &fanfare, .volume = 0.0f, .ducksMusic = true});
    const std::vector<float> during = Render(mixer, 0.3);
    // The second half only, once the dip has had time to settle; the 1.5 s rendered next serve the
    // way back up.
    const float ducked = Peak(during, during.size() / 2);
    Render(mixer, 1.5);
    const float after = Peak(Render(mixer, 0.2));
    EXPECT_NEAR(ducked, before * Mixer::kDuckedMusic, 0.03f);
    EXPECT_NEAR(after, before, 0.01f);
}

TEST(Mixer, TheRecentPeaksFollowWhatIsHeardAndFallAfterIt) {
    const SoundBuffer music = FullScale(1.0, 110);
    const SoundBuffer effect = FullScale(0.1);
    Mixer mixer;
    EXPECT_EQ(mixer.RecentPeaks().output, 0.0f) << "nothing rendered yet";
    mixer.Play({.sound = &music, .bus = Bus::Music, .volume = 0.25f, .loop = true});
    Render(mixer, 0.1);
    EXPECT_NEAR(mixer.RecentPeaks().output, 0.25f, 0.01f);
    EXPECT_EQ(mixer.RecentPeaks().effects, 0.0f) << "the music is not an effect";
    mixer.Play({.sound = &effect, .volume = 0.5f});
    // In callback-sized pieces, as a device asks for them: the effect's level outlasts the effect a while.
    for (int piece = 0; piece < 20; ++piece)
        Render(mixer, 0.01);
    // The 20 pieces make 0.2 s, of which the effect fills the first 0.1 s. Its level then falls
    // for 0.1 s with a time constant of 0.5 s, from 0.5 to about 0.41.
    EXPECT_NEAR(mixer.RecentPeaks().effects, 0.5f * std::exp(-0.1f / 0.5f), 0.03f);
    // Music and effect together reached up to 0.75, and the output's level is still falling from
    // there.
    EXPECT_GT(mixer.RecentPeaks().output, 0.5f);
    mixer.SetMuted(true);
    // Three seconds are six time constants, which leaves about a quarter of a percent of the old
    // level.
    for (int piece = 0; piece < 300; ++piece)
        Render(mixer, 0.01);
    EXPECT_LT(mixer.RecentPeaks().output, 0.01f);
    EXPECT_LT(mixer.RecentPeaks().effects, 0.01f);
}

TEST(MusicLoop, TheLoopsEndMeetsItsStartWithoutAClick) {
    MusicPattern pattern;
    std::string error;
    ASSERT_TRUE(LoadMusicPattern(std::filesystem::path(MENAGERIE_ASSETS) / "audio" / "music" / "island.json",
                                 pattern, error))
        << error;
    EXPECT_NEAR(pattern.tempo, 100.0f, 10.0f);
    const SoundBuffer loop = RenderMusicLoop(pattern);
    ASSERT_EQ(loop.samples.size(), pattern.LoopSamples());
    // The loop holds whole samples, so its length may differ from the pattern's by up to one of
    // them.
    EXPECT_NEAR(loop.Seconds(), pattern.Steps() * pattern.StepSeconds(), 1.0 / kSampleRate);
    // The largest step between neighbouring samples inside the loop is what the tune itself does; the seam
    // must be no larger than that, and small in absolute terms.
    float largestStep = 0;
    for (size_t i = 1; i < loop.samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(loop.samples[i] - loop.samples[i - 1]));
    const float seam = std::abs(loop.samples.front() - loop.samples.back());
    EXPECT_LE(seam, largestStep);
    EXPECT_LT(seam, 0.02f);
    // A silent loop would pass both seam checks, so the tune has to move at all.
    EXPECT_GT(largestStep, 0.0f);
}

TEST(MusicLoop, ANoteRingingPastTheLoopsEndSoundsAtItsStart) {
    MusicPattern pattern;
    std::string error;
    // At 120 beats a minute with one step per beat, a step lasts 0.5 s and the four steps 2 s. The
    // note starts at 1.5 s and its release of 1 s runs past the end.
    ASSERT_TRUE(ParseMusicPattern(nlohmann::json::parse(R"({"tempo": 120, "stepsPerBeat": 1,
        "instruments": {"bell": {"envelope": {"attack": 0.01, "decay": 0.1, "sustainLevel": 0.5, "release": 1.0}}},
        "channels": [{"instrument": "bell", "notes": ". . . A4"}]})"),
                                  pattern, error))
        << error;
    const SoundBuffer loop = RenderMusicLoop(pattern);
    // The ringing tail must not lengthen the buffer; it is mixed into the beginning, where the
    // first three steps have no notes of their own.
    ASSERT_EQ(loop.samples.size(), static_cast<size_t>(2 * kSampleRate));
    EXPECT_GT(Peak(std::vector<float>(loop.samples.begin(), loop.samples.begin() + kSampleRate / 4)), 0.05f)
        << "the last step's note carries over the seam";
}

TEST(MusicLoop, BadPatternsAreRefusedNamingTheProblem) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // Channels may differ in length only if the shorter fits into the longer a whole number of
    // times; 3 steps against 2 do not.
    const Case cases[] = {
        {R"({"instruments": {"a": {}}, "channels": [{"instrument": "b", "notes": "C4"}]})", "no instrument"},
        {R"({"instruments": {"a": {}}, "channels": [{"instrument": "a", "notes": "C4 H4"}]})", "H4"},
        {R"({"instruments": {"a": {}}, "channels": [{"instrument": "a", "notes": ""}]})", "no steps"},
        {R"({"instruments": {"a": {}}, "channels": [{"instrument": "a", "notes": "C4 . ."},
                                                    {"instrument": "a", "notes": "C4 ."}]})",
         "divide"},
        {R"({"tempo": 0, "instruments": {"a": {}}, "channels": [{"instrument": "a", "notes": "C4"}]})",
         "tempo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        MusicPattern pattern;
        std::string error;
        EXPECT_FALSE(ParseMusicPattern(nlohmann::json::parse(c.json), pattern, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

// Neighbouring semitones differ by a factor of 2^(1/12). C4 lies nine below A4, which gives 440 *
// 2^(-9/12), about 261.63.
TEST(MusicLoop, NoteNamesGiveTheirFrequencies) {
    EXPECT_FLOAT_EQ(NoteFrequency("A4"), 440.0f);
    EXPECT_NEAR(NoteFrequency("C4"), 261.63f, 0.01f);
    EXPECT_NEAR(NoteFrequency("F#3"), 185.0f, 0.01f);
    EXPECT_FLOAT_EQ(NoteFrequency("Bb2"), NoteFrequency("A#2"));
    // A bad name gives 0, which no real note has. The letter must be a capital from A to G, and an
    // octave of a single digit has to follow, so "A", "C#" and "A44" all fail.
    for (const char* bad : {"", "A", "H4", "A44", "a4", "C#"})
        EXPECT_EQ(NoteFrequency(bad), 0.0f) << bad;
}
