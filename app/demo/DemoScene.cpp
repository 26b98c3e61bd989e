#include "demo/DemoScene.h"

#include <vector>

#include "demo/DemoComponents.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/tween/Tweens.h"

namespace app {

DemoScene::DemoScene(platform::Engine& engine) : engine_(engine) {
    platform::Scene& scene = engine.GetScene();
    platform::SceneObject& island = scene.CreateObject("Island");
    auto& ground =
        scene.CreateObject("Ground", &island.GetTransform()).AddComponent<platform::NavMeshSource>();
    ground.SetBox({0, -0.5f, 0}, {24, 1, 24});
    for (int i = 0; i < 3; ++i) {
        platform::SceneObject& rock = scene.CreateObject("Rock_" + std::to_string(i), &island.GetTransform());
        rock.GetTransform().SetPosition({-6.0f + 6.0f * i, 0, 4.0f});
        auto& obstacle = rock.AddComponent<platform::NavMeshSource>();
        obstacle.SetRole(platform::NavMeshSource::Role::Obstacle);
        obstacle.SetBox({0, 0.5f, 0}, {2, 1, 2});
    }
    for (int i = 0; i < 4; ++i) {
        platform::SceneObject& moon =
            scene.CreateObject("Orbiter_" + std::to_string(i), &island.GetTransform());
        auto& orbiter = moon.AddComponent<Orbiter>();
        orbiter.angle = 90.0f * i;
        orbiter.radius = 2.0f + i;
    }
    scene.CreateObject("Lighthouse", &island.GetTransform()).AddComponent<Beacon>();
    for (int i = 0; i < 3; ++i) {
        platform::Transform& buoy =
            scene.CreateObject("Buoy_" + std::to_string(i), &island.GetTransform()).GetTransform();
        buoy.SetPosition({-9.0f + 9.0f * i, 0, -9.0f});
        platform::DOMoveY(buoy, 0.4f, 1.5f + 0.25f * i)
            .SetLoops(-1, platform::LoopType::Yoyo)
            .SetEase(platform::Ease::InOutSine);
    }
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
    report["tweens_running"] = engine_.Tweens().ActiveCount();
    if (const Beacon* beacon = engine_.GetScene().FindObjectOfType<Beacon>(true)) {
        report["beacon_phases"] = beacon->phasesEntered;
    }
}

}  // namespace app
