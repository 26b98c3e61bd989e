#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "GameScenes.h"
#include "HeadlessRun.h"
#include "autoplay/Autoplay.h"
#include "platform/assets/SceneLoader.h"
#include "platform/audio/AudioCue.h"
#include "platform/audio/AudioService.h"
#include "platform/engine/Engine.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"
#include "support/TempDataFolder.h"

using platform::audio::AudioCue;
using platform::audio::AudioService;

// Two minutes of the bot's play on the island, with the game's sound set up as a run sets it up: every
// event the scene binds a sound to happens in them, and each plays its sound.
TEST(IslandSound, WhatHappensInTheFirstMinutesIsHeardThroughTheScenesBindings) {
    TempDataFolder folder;
    platform::Storage storage(folder.Path());
    platform::Engine engine(platform::Engine::Settings{.headless = true, .seed = 3});
    engine.AddService<platform::Preferences>(storage);
    auto& sound =
        engine.AddService<AudioService>(AudioService::Options{.folder = app::AssetsFolder() / "audio"});
    app::RegisterComponents();
    const platform::LoadResult started = app::StartScenes(platform::SceneLoader::Of(engine), app::Options{});
    ASSERT_TRUE(started.ok) << started.error;
    app::StartAutoplay(engine);
    // Right after each catch the mixer plays something (the music turned off): the catch is heard.
    sound.GetMixer().SetBusVolume(platform::audio::Bus::Music, 0);
    int caught = 0;
    std::vector<float> loudestAfterCatch;
    app::RunHeadless(engine, 120, [&] {
        const auto pops = sound.Plays().find("catch_pop");
        if (pops != sound.Plays().end() && pops->second > caught) {
            caught = pops->second;
            std::vector<float> out(platform::audio::kSampleRate / 20 * platform::audio::kChannels);
            sound.GetMixer().Render(out.data(), static_cast<int>(out.size() / platform::audio::kChannels));
            float loudest = 0;
            for (float sample : out)
                loudest = std::max(loudest, std::abs(sample));
            loudestAfterCatch.push_back(loudest);
        }
        return true;
    });
    ASSERT_FALSE(loudestAfterCatch.empty());
    for (float loudest : loudestAfterCatch)
        EXPECT_GT(loudest, 0.05f);

    std::vector<AudioCue*> cues;
    engine.GetScene().FindObjectsOfType(cues, true);
    EXPECT_GT(cues.size(), 10u);
    for (const AudioCue* cue : cues)
        EXPECT_NE(sound.Bank().Effect(cue->sound), nullptr)
            << cue->GetSceneObject().Name() << ": " << cue->sound;

    // The level-up comes later than two minutes of play.
    for (const char* heard :
         {"catch_pop", "capture_tick", "rope_throw", "coin_clink", "cashier_register", "merge_sparkle",
          "egg_hatch", "unlock_fanfare", "goal_done", "ui_tap", "step_grass", "step_lab"}) {
        EXPECT_GT(sound.Plays().contains(heard) ? sound.Plays().at(heard) : 0, 0) << heard;
    }
    EXPECT_GT(sound.Plays().at("catch_pop"), 2);
    engine.Quit();
}
