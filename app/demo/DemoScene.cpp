#include "demo/DemoScene.h"

#include <string>
#include <vector>

#include "demo/DemoComponents.h"
#include "demo/DemoEconomy.h"
#include "demo/DemoVisuals.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshSource.h"

namespace app {

DemoScene::DemoScene(platform::Engine& engine, platform::SceneLoader& loader, Economy economy)
    : engine_(engine), loader_(loader), economy_(economy) {
    listener_ =
        loader_.onSceneLoaded.AddListener([this](const std::filesystem::path& file) { OnSceneLoaded(file); });
}

DemoScene::~DemoScene() {
    loader_.onSceneLoaded.RemoveListener(listener_);
}

void DemoScene::OnSceneLoaded(const std::filesystem::path& file) {
    if (file.filename() != kFileName)
        return;
    BuildGround();
    DressDemoIsland(engine_.GetScene());
    if (economy_ == Economy::On)
        BuildDemoEconomy(engine_.GetScene());
}

void DemoScene::BuildGround() {
    platform::Scene& scene = engine_.GetScene();
    platform::SceneObject* island = scene.Find("Island");
    if (!island)
        return;
    auto& ground =
        scene.CreateObject("Ground", &island->GetTransform()).AddComponent<platform::NavMeshSource>();
    ground.SetBox({0, -0.5f, 0}, {24, 1, 24});
    for (int i = 0; i < 3; ++i) {
        platform::SceneObject& rock =
            scene.CreateObject("Rock_" + std::to_string(i), &island->GetTransform());
        rock.GetTransform().SetPosition({-6.0f + 6.0f * i, 0, 4.0f});
        auto& obstacle = rock.AddComponent<platform::NavMeshSource>();
        obstacle.SetRole(platform::NavMeshSource::Role::Obstacle);
        obstacle.SetBox({0, 0.5f, 0}, {2, 1, 2});
    }
}

void DemoScene::AddToReport(nlohmann::ordered_json& report) const {
    platform::Scene& scene = engine_.GetScene();
    std::vector<Wanderer*> wanderers;
    scene.FindObjectsOfType(wanderers, true);
    int legs = 0;
    for (const Wanderer* wanderer : wanderers)
        legs += wanderer->legsWalked;
    report["wanderer_legs"] = legs;
    if (economy_ == Economy::On)
        AddEconomyToReport(report);
    report["tweens_running"] = engine_.Tweens().ActiveCount();
    if (const Beacon* beacon = scene.FindObjectOfType<Beacon>(true))
        report["beacon_phases"] = beacon->phasesEntered;
}

}  // namespace app
