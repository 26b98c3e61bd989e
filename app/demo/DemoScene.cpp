/*
 * Waits for the demo's scene file to load, then adds the look and the land in code, and later
 * reads the figures for the report. The loader's event drives it: the listener is added on
 * construction and removed on destruction, and the land does not exist until the matching file has
 * loaded.
 */
#include "demo/DemoScene.h"

#include <vector>

#include "demo/DemoComponents.h"
#include "demo/DemoEconomy.h"
#include "demo/DemoLand.h"
#include "demo/DemoVisuals.h"
#include "idle/IdleManager.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"

namespace app {

DemoScene::DemoScene(platform::Engine& engine, platform::SceneLoader& loader)
    : engine_(engine), loader_(loader) {
    // The listener captures this, so it must be removed before the object is gone.
    listener_ =
        loader_.onSceneLoaded.AddListener([this](const std::filesystem::path& file) { OnSceneLoaded(file); });
}

DemoScene::~DemoScene() {
    loader_.onSceneLoaded.RemoveListener(listener_);
}

void DemoScene::OnSceneLoaded(const std::filesystem::path& file) {
    // Only the file name is compared, so the folder it was loaded from does not matter.
    if (file.filename() != kFileName)
        return;
    platform::Scene& scene = engine_.GetScene();
    DressDemoIsland(scene);
    // The land comes before DressLand, which needs the player it creates. Without an economy in
    // the scene the pointer is null and the land brings its own.
    land_ = std::make_unique<DemoLand>(engine_, scene.FindObjectOfType<IdleFramework::IdleManager>(true));
    DressLand(scene, land_->Player());
}

void DemoScene::AddToReport(nlohmann::ordered_json& report) const {
    platform::Scene& scene = engine_.GetScene();
    std::vector<Wanderer*> wanderers;
    scene.FindObjectsOfType(wanderers, true);
    int legs = 0;
    for (const Wanderer* wanderer : wanderers)
        legs += wanderer->legsWalked;
    report["wanderer_legs"] = legs;
    AddEconomyToReport(report);
    // Before the scene has loaded there is no land, and its keys are left out.
    if (land_)
        land_->AddLandToReport(report);
    report["tweens_running"] = engine_.Tweens().ActiveCount();
    if (const Beacon* beacon = scene.FindObjectOfType<Beacon>(true))
        report["beacon_phases"] = beacon->phasesEntered;
}

}  // namespace app
