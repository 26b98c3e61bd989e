#include "demo/DemoReport.h"

#include <algorithm>
#include <vector>

#include "demo/DemoComponents.h"
#include "demo/DemoEconomy.h"
#include "land/TileController.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"

namespace app {

void AddLandToReport(const platform::Scene& scene, nlohmann::ordered_json& report) {
    std::vector<TileController*> tiles;
    scene.FindObjectsOfType(tiles, true);
    const auto unlocked = std::count_if(tiles.begin(), tiles.end(),
                                        [](const TileController* tile) { return tile->Unlocked(); });
    report["tiles_unlocked"] = unlocked;
    int wallsOpen = 0;
    for (const TileController* tile : tiles) {
        for (const char* name : {"Wall_N", "Wall_E", "Wall_S", "Wall_W"}) {
            const platform::Transform* wall = tile->GetTransform().Find(name);
            wallsOpen += wall && !wall->Owner().ActiveSelf() ? 1 : 0;
        }
    }
    report["walls_open"] = wallsOpen;
}

void DemoReport::AddToReport(nlohmann::ordered_json& report) const {
    platform::Scene& scene = engine_.GetScene();
    std::vector<Wanderer*> wanderers;
    scene.FindObjectsOfType(wanderers, true);
    int legs = 0;
    for (const Wanderer* wanderer : wanderers)
        legs += wanderer->legsWalked;
    report["wanderer_legs"] = legs;
    AddEconomyToReport(report);
    AddLandToReport(scene, report);
    report["tweens_running"] = engine_.Tweens().ActiveCount();
    if (const Beacon* beacon = scene.FindObjectOfType<Beacon>(true))
        report["beacon_phases"] = beacon->phasesEntered;
}

}  // namespace app
