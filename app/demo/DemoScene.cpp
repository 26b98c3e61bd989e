#include "demo/DemoScene.h"

#include <vector>

#include "demo/DemoComponents.h"
#include "platform/engine/Engine.h"

namespace app {

DemoScene::DemoScene(platform::Engine& engine) : engine_(engine) {
    platform::Scene& scene = engine.GetScene();
    platform::SceneObject& island = scene.CreateObject("Island");
    for (int i = 0; i < 4; ++i) {
        platform::SceneObject& moon =
            scene.CreateObject("Orbiter_" + std::to_string(i), &island.GetTransform());
        auto& orbiter = moon.AddComponent<Orbiter>();
        orbiter.angle = 90.0f * i;
        orbiter.radius = 2.0f + i;
    }
    scene.CreateObject("Lighthouse", &island.GetTransform()).AddComponent<Beacon>();
    for (int i = 0; i < 3; ++i) {
        scene.CreateObject("Wanderer_" + std::to_string(i), &island.GetTransform()).AddComponent<Wanderer>();
    }
}

void DemoScene::AddToReport(nlohmann::ordered_json& report) const {
    std::vector<Wanderer*> wanderers;
    engine_.GetScene().FindObjectsOfType(wanderers, true);
    int legs = 0;
    for (const Wanderer* wanderer : wanderers)
        legs += wanderer->legsWalked;
    report["wanderer_legs"] = legs;
    if (const Beacon* beacon = engine_.GetScene().FindObjectOfType<Beacon>(true)) {
        report["beacon_phases"] = beacon->phasesEntered;
    }
}

}  // namespace app
