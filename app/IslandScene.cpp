/*
 * Reads the state of the engine's current scene into the run report. AddToReport passes one scene
 * to the economy and land helpers, then adds the creature and tween counts itself. Nothing is
 * cached, so the values are those at the moment of the call.
 */
#include "IslandScene.h"

#include <vector>

#include "creatures/CreatureManager.h"
#include "idle/IdleManager.h"
#include "land/TileController.h"
#include "persistence/SaveImplementation.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"

namespace app {

void AddEconomyToReport(const platform::Scene& scene, nlohmann::ordered_json& report) {
    const auto* manager = scene.FindObjectOfType<IdleFramework::IdleManager>(true);
    const auto* save = scene.FindObjectOfType<IdleFramework::SaveImplementation>(true);
    // Without a manager the keys are still written: level and xp become -1 and money 0.
    report["money"] = manager ? manager->CurrentMoney() : 0.0f;
    report["level"] = manager ? manager->CurrentLevel() : -1;
    report["xp"] = manager ? manager->CurrentXp() : -1.0f;
    report["saves_written"] = save ? save->SavesWritten() : 0;
    report["records_loaded"] = save ? save->RecordsLoaded() : 0;
}

void AddLandToReport(const platform::Scene& scene, nlohmann::ordered_json& report) {
    std::vector<TileController*> tiles;
    scene.FindObjectsOfType(tiles, true);
    int wallsOpen = 0;
    for (const TileController* tile : tiles) {
        for (const char* name : {"Wall_N", "Wall_E", "Wall_S", "Wall_W"}) {
            const platform::Transform* wall = tile->GetTransform().Find(name);
            // Counts wall objects, not gaps: two neighbouring tiles that each have their facing
            // wall switched off add 2. A wall the tile lacks adds nothing.
            wallsOpen += wall && !wall->Owner().ActiveSelf() ? 1 : 0;
        }
    }
    report["walls_open"] = wallsOpen;
}

void IslandScene::AddToReport(nlohmann::ordered_json& report) const {
    const platform::Scene& scene = engine_.GetScene();
    AddEconomyToReport(scene, report);
    AddLandToReport(scene, report);
    const auto* creatures = scene.FindObjectOfType<CreatureManager>(true);
    report["creatures_following"] = creatures ? creatures->capturedCreatures.size() : 0;
    report["tweens_running"] = engine_.Tweens().ActiveCount();
}

}  // namespace app
