/*
 * Prepares scene loading: registers the component types that scene files can name, works out where
 * the assets lie on disk, and loads the first scene. RegisterComponents has to run before
 * StartScenes, since the loader must know a type before a scene file names it. StartScenes takes
 * its paths from AssetsFolder unless the options name a scene file.
 */
#include "GameScenes.h"

#include "analytics/LevelLoader.h"
#include "creatures/CreatureComponents.h"
#include "foundation/FoundationComponents.h"
#include "foundation/GameLayers.h"
#include "idle/IdleComponents.h"
#include "interaction/InteractionComponents.h"
#include "land/LandComponents.h"
#include "merging/MergingComponents.h"
#include "onboarding/OnboardingComponents.h"
#include "persistence/PersistenceComponents.h"
#include "platform/animation/AnimationComponents.h"
#include "platform/assets/BuiltinComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/nav/NavigationComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiElementComponents.h"
#include "player/PlayerComponents.h"
#include "shop/ShopComponents.h"
#include "tools/ToolsComponents.h"
#include "ui/UiComponents.h"

namespace app {

void RegisterComponents() {
    RegisterGameLayers();
    platform::RegisterBuiltinComponents();
    platform::RegisterPhysicsComponents();
    platform::RegisterNavigationComponents();
    platform::RegisterRenderComponents();
    platform::RegisterUiElementComponents();
    platform::RegisterAnimationComponents();
    platform::audio::RegisterAudioComponents();
    RegisterFoundationComponents();
    IdleFramework::RegisterPersistenceComponents();
    IdleFramework::RegisterIdleComponents();
    RegisterAnalyticsComponents();
    RegisterUiComponents();
    RegisterInteractionComponents();
    RegisterLandComponents();
    RegisterPlayerComponents();
    RegisterCreatureComponents();
    RegisterMergingComponents();
    RegisterShopComponents();
    RegisterOnboardingComponents();
    RegisterToolsComponents();
}

std::filesystem::path AssetsFolder() {
    std::error_code error;
    // The error_code overload reports failure instead of throwing, so a system without /proc ends
    // at the compiled-in folder.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path beside = executable.parent_path() / "assets";
        // Testing for the scenes subfolder keeps an unrelated assets folder beside the executable
        // from being chosen.
        if (std::filesystem::is_directory(beside / "scenes", error))
            return beside;
    }
    return MENAGERIE_ASSETS_DIR;
}

platform::LoadResult StartScenes(platform::SceneLoader& loader, const Options& options) {
    // The given path is used as typed, not joined to the assets folder, and no scene list is set.
    if (!options.scene.empty())
        return loader.LoadScene(options.scene);
    const std::filesystem::path scenes = AssetsFolder() / "scenes";
    // Set before the load, so the list is in place when the loading scene moves on to the island.
    loader.SetSceneList({scenes / "loading.json", scenes / "island.json"});
    return loader.LoadScene(scenes / "loading.json");
}

}  // namespace app
