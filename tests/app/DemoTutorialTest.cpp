#include <gtest/gtest.h>

#include "GameScenes.h"
#include "demo/DemoReport.h"
#include "interaction/InteractionController.h"
#include "onboarding/OnboardingAction.h"
#include "onboarding/OnboardingManager.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"
#include "platform/time/Time.h"
#include "support/TempDataFolder.h"

namespace {

// One launch of the demo island over a data folder, with its preference store.
struct DemoLaunch {
    platform::Storage storage;
    platform::Engine engine;
    platform::Preferences& preferences;
    OnboardingManager* tutorial = nullptr;

    explicit DemoLaunch(const std::filesystem::path& folder)
        : storage(folder), preferences(engine.AddService<platform::Preferences>(storage)) {
        app::RegisterComponents();
        const platform::LoadResult loaded = platform::SceneLoader::Of(engine).LoadScene(
            app::AssetsFolder() / "scenes" / app::DemoReport::kFileName);
        EXPECT_TRUE(loaded.ok) << loaded.error;
        engine.Step();
        tutorial = engine.GetScene().FindObjectOfType<OnboardingManager>(true);
    }
    ~DemoLaunch() { engine.Quit(); }

    bool Shown(std::string_view path) {
        const platform::SceneObject* object = engine.GetScene().Find(path);
        return object && object->ActiveSelf();
    }
};

}  // namespace

TEST(DemoTutorial, ARestartInTheMiddleResumesAtTheStoredStepWithTheWorldOpenedSoFar) {
    TempDataFolder folder;
    int stored = 0;
    {
        DemoLaunch first(folder.Path());
        ASSERT_NE(first.tutorial, nullptr);
        // A fresh install starts at the first step; the money check and its gate are met at once, so
        // the first frame already waits for the east tile.
        EXPECT_EQ(first.tutorial->actionIndex, 2);
        EXPECT_TRUE(first.tutorial->actions[0]->IsDone());
        first.engine.StepFrames(30);
        EXPECT_FALSE(first.Shown("UpgradeStation")) << "gated until the east tile is bought";
        stored = first.preferences.GetInt(OnboardingManager::kIndexKey, -1);
        ASSERT_EQ(stored, first.tutorial->actionIndex);
        ASSERT_EQ(stored, 2);
    }
    DemoLaunch second(folder.Path());
    ASSERT_NE(second.tutorial, nullptr);
    EXPECT_EQ(second.tutorial->actionIndex, stored);
    ASSERT_NE(second.tutorial->CurrentAction(), nullptr);
    EXPECT_TRUE(second.tutorial->CurrentAction()->IsCurrent());
    for (int i = 0; i < stored; ++i)
        EXPECT_TRUE(second.tutorial->actions[i]->IsDone()) << i;
    // The gates of the steps already done opened the world again without running those steps.
    const auto* paySpot =
        second.engine.GetScene().Find("Tile_tile_2_1/PaySpot")->GetComponent<InteractionController>();
    EXPECT_TRUE(paySpot->interactable);
    EXPECT_FALSE(second.Shown("UpgradeStation"));

    // The player walks east with the keyboard onto the east tile's pay spot and stands there.
    auto keys = std::make_unique<platform::ScriptedInputSource>();
    platform::ScriptedInputSource& script = *keys;
    platform::InputSystem::Get().SetSource(std::move(keys));
    const platform::Transform& player = second.engine.GetScene().Find("Player")->GetTransform();
    script.KeyDown(platform::Time::frameCount() + 1, platform::Key::D);
    for (int frame = 0; frame < 600 && player.Position().x < 5.6f; ++frame)
        second.engine.Step();
    script.KeyUp(platform::Time::frameCount() + 1, platform::Key::D);
    for (int frame = 0; frame < 6000 && second.tutorial->Active(); ++frame)
        second.engine.Step();
    EXPECT_FALSE(second.tutorial->Active()) << "the tutorial runs to its end";
    EXPECT_EQ(second.preferences.GetInt(OnboardingManager::kIndexKey, -1),
              static_cast<int>(second.tutorial->actions.size()));
}
