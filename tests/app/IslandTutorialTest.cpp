#include <gtest/gtest.h>

#include "GameScenes.h"
#include "IslandScene.h"
#include "interaction/InteractionController.h"
#include "onboarding/OnboardingAction.h"
#include "onboarding/OnboardingManager.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"
#include "support/TempDataFolder.h"

namespace {

// One launch of the island over a data folder, with its preference store.
struct IslandLaunch {
    platform::Storage storage;
    platform::Engine engine;
    platform::Preferences& preferences;
    OnboardingManager* tutorial = nullptr;

    explicit IslandLaunch(const std::filesystem::path& folder)
        : storage(folder), preferences(engine.AddService<platform::Preferences>(storage)) {
        app::RegisterComponents();
        const platform::LoadResult loaded = platform::SceneLoader::Of(engine).LoadScene(
            app::AssetsFolder() / "scenes" / app::IslandScene::kFileName);
        EXPECT_TRUE(loaded.ok) << loaded.error;
        engine.Step();
        tutorial = engine.GetScene().FindObjectOfType<OnboardingManager>(true);
    }
    ~IslandLaunch() { engine.Quit(); }

    bool Shown(std::string_view path) {
        const platform::SceneObject* object = engine.GetScene().Find(path);
        return object && object->ActiveInHierarchy();
    }
    bool Interactable(std::string_view path) {
        return engine.GetScene().Find(path)->GetComponent<InteractionController>()->interactable;
    }
};

}  // namespace

TEST(IslandTutorial, ARestartInTheMiddleResumesAtTheStoredStepWithTheWorldOpenedSoFar) {
    TempDataFolder folder;
    {
        IslandLaunch first(folder.Path());
        ASSERT_NE(first.tutorial, nullptr);
        // A fresh install starts at the first catch, with the shop, the east pay spot's trigger and the
        // upgrade station still shut.
        EXPECT_EQ(first.tutorial->actionIndex, 0);
        first.engine.StepFrames(30);
        EXPECT_FALSE(first.Shown("Lab/Cashier"));
        EXPECT_FALSE(first.Shown("Lab/CustomerDoor"));
        EXPECT_FALSE(first.Interactable("Tiles/Tile_1_0/PaySpot"));
        EXPECT_FALSE(first.Shown("Lab/UpgradeStation"));
        // A player who came as far as buying the east tile leaves the game there.
        first.preferences.SetInt(OnboardingManager::kIndexKey, 6);
    }
    IslandLaunch second(folder.Path());
    ASSERT_NE(second.tutorial, nullptr);
    EXPECT_EQ(second.tutorial->actionIndex, 6);
    ASSERT_NE(second.tutorial->CurrentAction(), nullptr);
    EXPECT_TRUE(second.tutorial->CurrentAction()->IsCurrent());
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(second.tutorial->actions[i]->IsDone()) << i;
    // The gates of the steps already done opened the world again without running those steps.
    second.engine.StepFrames(2);
    EXPECT_TRUE(second.Shown("Lab/Cashier"));
    EXPECT_TRUE(second.Shown("Lab/CustomerDoor"));
    EXPECT_TRUE(second.Interactable("Tiles/Tile_1_0/PaySpot"));
    EXPECT_FALSE(second.Shown("Lab/UpgradeStation")) << "gated until the east tile is bought";
}
