/*
 * Checks how sounds are triggered, placed and muted: a cue whose quick repeats climb in steps, a
 * sound whose loudness depends on distance and side, and the mute key. Each test sets up its own
 * engine and AudioService. The loudness tests call the mixer's Render themselves and compare
 * peaks, so no step of the engine is needed between playing and measuring.
 */
#include "platform/audio/AudioCue.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioService.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/window/WindowEvents.h"
#include "support/platform/audio/Samples.h"

using namespace platform;
using namespace platform::audio;

namespace {

// Returns the largest absolute sample of both channels. Rendering moves the mixer on, so each call
// measures the stretch after the last one.
float LoudestOf(Mixer& mixer, double seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * kSampleRate) * kChannels);
    mixer.Render(out.data(), static_cast<int>(out.size() / kChannels));
    float peak = 0;
    for (float sample : out)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

}  // namespace

TEST(AudioCue, PlaysInQuickSuccessionClimbAStreakThatAPauseStartsOver) {
    Engine engine;
    engine.AddService<AudioService>(AudioService::Options{.folder = kAudioFolder, .music = ""});
    AudioCue& coin = engine.GetScene().CreateObject("Coin").AddComponent<AudioCue>();
    coin.sound = "coin_clink";
    coin.streakSemitones = 1;
    coin.streakSeconds = 0.5f;
    coin.streakSteps = 2;
    std::vector<int> steps;
    // Plays come 0.1 s apart, well inside the 0.5 s streak, so the step goes 0, 1, 2 and then
    // stays at streakSteps. The later pause of 1 s is longer than the streak and starts it over.
    for (int play = 0; play < 4; ++play) {
        coin.Play();
        steps.push_back(coin.StreakStep());
        engine.StepFrames(6);  // 0.1 s apart
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 2})) << "climbs, then holds at its highest step";
    engine.RunFor(1.0);
    coin.Play();
    EXPECT_EQ(coin.StreakStep(), 0);
    // Four plays in the loop and one after the pause.
    EXPECT_EQ(AudioService::Of(engine)->Plays().at("coin_clink"), 5);
}

TEST(AudioCue, ASpatialSoundIsFullNearTheListenerFadesFurtherOutAndIsSilentPastItsRange) {
    Engine engine;
    auto& audio = engine.AddService<AudioService>(AudioService::Options{.folder = kAudioFolder, .music = ""});
    audio.SetListener(glm::vec3(0), glm::vec3(1, 0, 0));
    // Full loudness reaches to 16 and the range ends at 40, so 4 and 15 sound alike, 30 is in the
    // fade and 45 is silent. The last check wants exactly 0, so each sound must be over within its
    // 0.4 s. All positions lie straight ahead or behind, which keeps panning out of it.
    const auto loudnessAt = [&](float metres) {
        audio.PlayEffectAt("catch_pop", glm::vec3(0, 0, metres), 16, 40, {});
        return LoudestOf(audio.GetMixer(), 0.4);
    };
    const float close = loudnessAt(4);
    EXPECT_GT(close, 0.3f);
    EXPECT_NEAR(loudnessAt(15), close, 0.02f);
    const float far = loudnessAt(30);
    EXPECT_GT(far, 0.0f);
    EXPECT_LT(far, 0.5f * close);
    EXPECT_EQ(loudnessAt(45), 0.0f);
}

TEST(AudioCue, ASpatialSoundToTheListenersRightIsLouderOnTheRight) {
    Engine engine;
    auto& audio = engine.AddService<AudioService>(AudioService::Options{.folder = kAudioFolder, .music = ""});
    audio.SetListener(glm::vec3(0), glm::vec3(1, 0, 0));
    // At 10 the sound is still inside the full-loudness distance, so only the side makes a
    // difference.
    audio.PlayEffectAt("catch_pop", glm::vec3(10, 0, 0), 16, 40, {});
    std::vector<float> out(static_cast<size_t>(0.3 * kSampleRate) * kChannels);
    audio.GetMixer().Render(out.data(), static_cast<int>(out.size() / kChannels));
    float left = 0, right = 0;
    for (size_t i = 0; i < out.size(); i += 2) {
        left = std::max(left, std::abs(out[i]));
        right = std::max(right, std::abs(out[i + 1]));
    }
    EXPECT_GT(right, 1.5f * left);
}

TEST(AudioCue, TheMKeyOfTheWindowMutesAndUnmutes) {
    Engine engine;
    auto& audio = engine.AddService<AudioService>(AudioService::Options{.folder = kAudioFolder, .music = ""});
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_m;
    WindowEvents::Dispatch(key);
    EXPECT_TRUE(audio.Settings().muted);
    key.key.repeat = 1;  // held down: no change
    WindowEvents::Dispatch(key);
    EXPECT_TRUE(audio.Settings().muted);
    // The same key-down event counts as a new press once repeat is 0; no key-up is needed in
    // between.
    key.key.repeat = 0;
    WindowEvents::Dispatch(key);
    EXPECT_FALSE(audio.Settings().muted);
}
