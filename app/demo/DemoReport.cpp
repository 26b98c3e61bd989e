/*
 * Gathers the demo's figures from the current scene into one run report, with a helper for each
 * area and the engine's tween count on top. The helpers only read the scene and hold no state, so
 * the figures are those of the moment of the call.
 */
#include "demo/DemoReport.h"

#include <algorithm>
#include <vector>

#include "creatures/CreatureManager.h"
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
        // The walls are found by these child names, so renaming one in the scene drops it from the
        // count without an error.
        for (const char* name : {"Wall_N", "Wall_E", "Wall_S", "Wall_W"}) {
            const platform::Transform* wall = tile->GetTransform().Find(name);
            wallsOpen += wall && !wall->Owner().ActiveSelf() ? 1 : 0;
        }
    }
    report["walls_open"] = wallsOpen;
}

void AddCreaturesToReport(const platform::Scene& scene, nlohmann::ordered_json& report) {
    const CreatureManager* creatures = scene.FindObjectOfType<CreatureManager>(true);
    // A scene without a creature manager reports 0, the same as a run in which nothing was caught.
    report["caught_total"] = creatures ? creatures->CaughtTotal() : 0;
    report["creatures_following"] = creatures ? creatures->capturedCreatures.size() : 0;
}

void DemoReport::AddToReport(nlohmann::ordered_json& report) const {
    platform::Scene& scene = engine_.GetScene();
    AddEconomyToReport(report);
    AddLandToReport(scene, report);
    AddCreaturesToReport(scene, report);
    report["tweens_running"] = engine_.Tweens().ActiveCount();
    // The key is left out when the scene has no beacon, so readers of the report cannot count on
    // it.
    if (const Beacon* beacon = scene.FindObjectOfType<Beacon>(true))
        report["beacon_phases"] = beacon->phasesEntered;
}

}  // namespace app
