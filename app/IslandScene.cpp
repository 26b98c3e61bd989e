#include "IslandScene.h"

#include <algorithm>
#include <vector>

#include "creatures/CreatureManager.h"
#include "idle/IdleManager.h"
#include "land/TileController.h"
#include "merging/MergingStationController.h"
#include "persistence/SaveImplementation.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "shop/CustomerManager.h"

namespace app {

void AddEconomyToReport(const platform::Scene& scene, nlohmann::ordered_json& report) {
    const auto* manager = scene.FindObjectOfType<IdleFramework::IdleManager>(true);
    const auto* save = scene.FindObjectOfType<IdleFramework::SaveImplementation>(true);
    report["money"] = manager ? manager->CurrentMoney() : 0.0f;
    report["level"] = manager ? manager->CurrentLevel() : -1;
    report["xp"] = manager ? manager->CurrentXp() : -1.0f;
    report["saves_written"] = save ? save->SavesWritten() : 0;
    report["records_loaded"] = save ? save->RecordsLoaded() : 0;
}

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

void AddShopToReport(const platform::Scene& scene, nlohmann::ordered_json& report) {
    std::vector<MergingStationController*> stations;
    scene.FindObjectsOfType(stations, true);
    int merges = 0;
    for (const MergingStationController* station : stations)
        merges += station->MergesDone();
    report["merges"] = merges;
    const CustomerManager* shop = scene.FindObjectOfType<CustomerManager>(true);
    report["sales"] = shop ? shop->Sales() : 0;
    if (shop && shop->Sales() > 0)
        report["first_sale_s"] = shop->FirstSaleSeconds();
    else
        report["first_sale_s"] = nullptr;
}

void AddCreaturesToReport(const platform::Scene& scene, nlohmann::ordered_json& report) {
    const CreatureManager* creatures = scene.FindObjectOfType<CreatureManager>(true);
    report["caught_total"] = creatures ? creatures->CaughtTotal() : 0;
    report["creatures_following"] = creatures ? creatures->capturedCreatures.size() : 0;
}

void IslandScene::AddToReport(nlohmann::ordered_json& report) const {
    const platform::Scene& scene = engine_.GetScene();
    AddEconomyToReport(scene, report);
    AddLandToReport(scene, report);
    AddCreaturesToReport(scene, report);
    AddShopToReport(scene, report);
    report["tweens_running"] = engine_.Tweens().ActiveCount();
}

}  // namespace app
