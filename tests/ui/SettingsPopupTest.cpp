/*
 * Loads the game's settings template into a small scene, works its controls as a player would and
 * compares them with the settings held by the sound service. Controls write to the service and the
 * popup reads from it, so a change made on either side has to show on the other. The storage is
 * created by the test and handed to the run, which lets a second run find what the first one
 * saved.
 */
#include "ui/SettingsPopup.h"

#include <gtest/gtest.h>

#include "GameScenes.h"
#include "platform/assets/SceneLoader.h"
#include "platform/audio/AudioService.h"
#include "platform/engine/Engine.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "support/TempDataFolder.h"

using namespace platform;
using platform::audio::AudioService;

namespace {

const std::filesystem::path kAssets = MENAGERIE_ASSETS;

// The game's settings template in a scene of its own, with the preferences and the sound service of a
// run, in a data folder that outlives the run.
struct SettingsRun {
    Engine engine;
    AudioService* sound = nullptr;
    SettingsPopup* popup = nullptr;

    SettingsRun(const TempDataFolder& folder, Storage& storage) {
        // The preferences come before the sound service, which restores its saved settings at
        // start, and the components are registered before the scene that names them is loaded.
        engine.AddService<Preferences>(storage);
        sound =
            &engine.AddService<AudioService>(AudioService::Options{.folder = kAssets / "audio", .music = ""});
        app::RegisterComponents();
        // The scene holds a single object that takes its content from the template in the assets
        // folder, so the tests run against the real layout and its object names.
        const auto scene = folder.Write(
            "settings_scene.json", R"({"objects": [{"name": "Settings", "template": ")" +
                                       (kAssets / "templates" / "settings_ui.json").string() + R"("}]})");
        const LoadResult loaded = SceneLoader::Of(engine).LoadScene(scene);
        // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed load is recorded
        // here and the first test checks the popup pointer itself.
        EXPECT_TRUE(loaded) << loaded.error;
        engine.Step();
        popup = engine.GetScene().FindObjectOfType<SettingsPopup>(true);
    }

    template <typename T>
    T& Get(const std::string& path) {
        SceneObject* object = engine.GetScene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<T>();
    }
    void Click(const std::string& path) {
        Get<Button>(path).Click();
        // The frame gives the popup a chance to show the result of the click before a test reads
        // it.
        engine.Step();
    }
    void OpenPopup() {
        Click("Settings/Gear");
        engine.RunFor(1.0);  // the fade in
    }
    std::string Text(const std::string& path) { return Get<TextLabel>(path).Text(); }
};

}  // namespace

TEST(SettingsPopup, TheGearOpensItWithTheCurrentSettingsAndEveryChangeTakesEffectAtOnce) {
    TempDataFolder folder;
    Storage storage(folder.Path());
    SettingsRun run(folder, storage);
    ASSERT_NE(run.popup, nullptr);
    EXPECT_FALSE(run.popup->IsOpen());
    run.OpenPopup();
    ASSERT_TRUE(run.popup->IsOpen());
    EXPECT_FLOAT_EQ(run.Get<CanvasGroup>("Settings/Popup").Alpha(), 1.0f);
    // The expected values come from the service, so the check holds whatever the default volumes
    // are.
    EXPECT_FLOAT_EQ(run.Get<Slider>("Settings/Popup/Panel/Effects/Bar").Value(),
                    run.sound->Settings().effectsVolume);
    EXPECT_EQ(run.Text("Settings/Popup/Panel/Mute/Text"), "Mute: Off");
    EXPECT_FLOAT_EQ(run.Get<RectTransform>("Settings/Popup/Panel/Music/Bar/Fill").AnchorMax().x,
                    run.sound->Settings().musicVolume)
        << "the bar shows the level";

    run.Get<Slider>("Settings/Popup/Panel/Effects/Bar").SetValue(0.3f);
    run.Get<Slider>("Settings/Popup/Panel/Music/Bar").SetValue(0.1f);
    run.Click("Settings/Popup/Panel/Mute");
    run.Click("Settings/Popup/Panel/Vibration");
    EXPECT_FLOAT_EQ(run.sound->Settings().effectsVolume, 0.3f);
    EXPECT_FLOAT_EQ(run.sound->Settings().musicVolume, 0.1f);
    EXPECT_TRUE(run.sound->Settings().muted);
    EXPECT_FALSE(run.sound->Settings().vibration);
    EXPECT_EQ(run.Text("Settings/Popup/Panel/Mute/Text"), "Mute: On");
    EXPECT_EQ(run.Text("Settings/Popup/Panel/Vibration/Text"), "Vibration: Off");

    // Muted from elsewhere (the M key) while it is open: the popup follows.
    run.sound->ToggleMute();
    run.engine.Step();
    EXPECT_EQ(run.Text("Settings/Popup/Panel/Mute/Text"), "Mute: Off");

    run.Click("Settings/Popup/Panel/Close");
    run.engine.RunFor(1.0);
    EXPECT_FALSE(run.popup->IsOpen());
    EXPECT_FLOAT_EQ(run.Get<CanvasGroup>("Settings/Popup").Alpha(), 0.0f);
}

TEST(SettingsPopup, WhatThePlayerChoseIsThereAfterARestart) {
    TempDataFolder folder;
    Storage storage(folder.Path());
    {
        SettingsRun run(folder, storage);
        run.OpenPopup();
        run.Get<Slider>("Settings/Popup/Panel/Music/Bar").SetValue(0.25f);
        run.Click("Settings/Popup/Panel/Mute");
        // The first run ends and is destroyed before the second starts, while folder and storage
        // live on.
        run.engine.Quit();
    }
    SettingsRun again(folder, storage);
    EXPECT_TRUE(again.sound->Settings().muted) << "restored at start, before the popup opens";
    again.OpenPopup();
    EXPECT_FLOAT_EQ(again.Get<Slider>("Settings/Popup/Panel/Music/Bar").Value(), 0.25f);
    EXPECT_EQ(again.Text("Settings/Popup/Panel/Mute/Text"), "Mute: On");
}
