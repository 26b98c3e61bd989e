/*
 * Checks that audio settings survive in the preferences file, that unusable values in it are
 * replaced one at a time, and that muting silences the mix without ending the sound. The first
 * test runs two engines in turn over one storage folder, and the second reads hand-written files
 * through AudioSettings::Load without an engine.
 */
#include "platform/audio/AudioSettings.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioService.h"
#include "platform/engine/Engine.h"
#include "platform/storage/Preferences.h"
#include "support/QuietLog.h"
#include "support/TempDataFolder.h"
#include "support/platform/audio/Samples.h"

using namespace platform;
using namespace platform::audio;

namespace {}

TEST(AudioSettings, ChangedSettingsSurviveARestartThroughThePreferencesFile) {
    TempDataFolder temp;
    Storage storage(temp.Path());
    {
        // The scope ends the first engine before the second starts, so the settings can reach the
        // second only through the storage.
        Engine engine;
        engine.AddService<Preferences>(storage);
        auto& audio = engine.AddService<AudioService>(AudioService::Options{.folder = kAudioFolder});
        AudioSettings changed = audio.Settings();
        changed.effectsVolume = 0.25f;
        changed.musicVolume = 0.0f;
        changed.vibration = false;
        audio.SetSettings(changed);
        // Turns muting on, because a fresh folder starts with it off.
        audio.ToggleMute();
        engine.Step();  // the preferences write at the end of the frame
    }
    ASSERT_TRUE(std::filesystem::exists(temp.Path() / "preferences.json"));
    Engine engine;
    // Preferences goes in before the audio service, whose settings are read below without any step
    // in between.
    engine.AddService<Preferences>(storage);
    const auto& audio = engine.AddService<AudioService>(AudioService::Options{.folder = kAudioFolder});
    EXPECT_FLOAT_EQ(audio.Settings().effectsVolume, 0.25f);
    EXPECT_FLOAT_EQ(audio.Settings().musicVolume, 0.0f);
    EXPECT_TRUE(audio.Settings().muted);
    EXPECT_FALSE(audio.Settings().vibration);
}

TEST(AudioSettings, ABadValueInTheFileFallsBackToItsDefault) {
    // Comparing with a default-built object keeps the test right when a default changes.
    const AudioSettings defaults;
    struct Case {
        const char* file;
    };
    // Each file has an effects volume out of range or of the wrong type, and two also spoil a
    // switch. The 0.3 stays good in all of them, to show that one bad value does not discard the
    // rest.
    const Case cases[] = {
        {R"({"audio.effects_volume": 7.5, "audio.music_volume": 0.3})"},
        {R"({"audio.effects_volume": "loud", "audio.music_volume": 0.3})"},
        {R"({"audio.effects_volume": -0.5, "audio.music_volume": 0.3, "audio.muted": 2})"},
        {R"({"audio.effects_volume": null, "audio.music_volume": 0.3, "audio.vibration": "yes"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempDataFolder temp;
        temp.Write("preferences.json", c.file);
        Storage storage(temp.Path());
        Preferences preferences(storage);
        const AudioSettings loaded = AudioSettings::Load(preferences);
        EXPECT_FLOAT_EQ(loaded.effectsVolume, defaults.effectsVolume);
        EXPECT_FLOAT_EQ(loaded.musicVolume, 0.3f) << "the good value next to it still counts";
        EXPECT_EQ(loaded.muted, defaults.muted);
        EXPECT_EQ(loaded.vibration, defaults.vibration);
    }
}

TEST(AudioSettings, AMutedServiceMixesSilenceAndUnmutingBringsTheSoundBack) {
    Engine engine;
    auto& audio = engine.AddService<AudioService>(AudioService::Options{.folder = kAudioFolder, .music = ""});
    AudioSettings settings = audio.Settings();
    settings.muted = true;
    audio.SetSettings(settings);
    std::vector<float> out(2 * kSampleRate / 5);
    // An id other than 0 shows that the effect did get a voice, so the silence below comes from
    // muting.
    ASSERT_NE(audio.PlayEffect("unlock_fanfare", {}), 0u);
    audio.GetMixer().Render(out.data(), kSampleRate / 5);
    // Only the second half is checked, from 0.1 s on, to give the level time to glide down.
    EXPECT_EQ(*std::max_element(out.begin() + out.size() / 2, out.end()), 0.0f);
    audio.ToggleMute();
    // The voice ran on while muted, so this hears the fanfare from 0.2 s onwards and not from its
    // start.
    audio.GetMixer().Render(out.data(), kSampleRate / 5);
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.05f);
}
