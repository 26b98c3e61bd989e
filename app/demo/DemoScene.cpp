#include "demo/DemoScene.h"

#include <vector>

#include "demo/DemoComponents.h"
#include "demo/DemoEconomy.h"
#include "platform/engine/Engine.h"

namespace app {

void DemoScene::AddToReport(nlohmann::ordered_json& report) const {
    platform::Scene& scene = engine_.GetScene();
    std::vector<Wanderer*> wanderers;
    scene.FindObjectsOfType(wanderers, true);
    int legs = 0;
    for (const Wanderer* wanderer : wanderers)
        legs += wanderer->legsWalked;
    report["wanderer_legs"] = legs;
    AddEconomyToReport(report);
    report["tweens_running"] = engine_.Tweens().ActiveCount();
    if (const Beacon* beacon = scene.FindObjectOfType<Beacon>(true))
        report["beacon_phases"] = beacon->phasesEntered;
}

}  // namespace app
