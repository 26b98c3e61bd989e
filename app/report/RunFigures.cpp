/*
 * Collects the figures by looking up the scene's managers and controllers afresh at each call,
 * keeping nothing in between. A manager that is not found leaves its fields at their defaults, so
 * a caller can tell a scene without a tutorial by tutorialPresent. RunReport leans on that flag
 * and on the sign of the level to know when the figures start to count.
 */
#include "report/RunFigures.h"

#include <vector>

#include "creatures/CreatureManager.h"
#include "idle/IdleManager.h"
#include "idle/UpgradeController.h"
#include "land/TileController.h"
#include "merging/MergingStationController.h"
#include "onboarding/OnboardingManager.h"
#include "platform/scene/Scene.h"
#include "shop/CustomerManager.h"

namespace app {

RunFigures RunFigures::Read(const platform::Scene& scene) {
    RunFigures figures;
    if (const auto* idle = scene.FindObjectOfType<IdleFramework::IdleManager>(true)) {
        figures.money = idle->CurrentMoney();
        figures.level = idle->CurrentLevel();
    }
    std::vector<TileController*> tiles;
    scene.FindObjectsOfType(tiles, true);
    for (const TileController* tile : tiles)
        figures.tilesUnlocked += tile->Unlocked() ? 1 : 0;
    std::vector<MergingStationController*> stations;
    scene.FindObjectsOfType(stations, true);
    for (const MergingStationController* station : stations) {
        // A station counts as unlocked only while it is active and enabled, but merges are added
        // up over all the stations found.
        figures.stationsUnlocked += station->IsActiveAndEnabled() ? 1 : 0;
        figures.merges += station->MergesDone();
    }
    // Without the test for tiles, a scene that has neither tiles nor stations would count as
    // bought, since 0 equals 0.
    figures.islandBought = !tiles.empty() && figures.tilesUnlocked == static_cast<int>(tiles.size()) &&
                           figures.stationsUnlocked == static_cast<int>(stations.size());
    if (const auto* creatures = scene.FindObjectOfType<CreatureManager>(true)) {
        figures.followers = static_cast<int>(creatures->capturedCreatures.size());
        figures.caughtTotal = creatures->CaughtTotal();
    }
    if (const auto* shop = scene.FindObjectOfType<CustomerManager>(true))
        figures.sales = shop->Sales();
    std::vector<IdleFramework::UpgradeController*> upgrades;
    scene.FindObjectsOfType(upgrades, true);
    // Levels below zero count as none: 3, -1 and 2 add up to 5.
    for (const IdleFramework::UpgradeController* upgrade : upgrades)
        figures.upgradeLevels += upgrade->CurrentLevel() > 0 ? upgrade->CurrentLevel() : 0;
    if (const auto* onboarding = scene.FindObjectOfType<OnboardingManager>(true)) {
        figures.tutorialPresent = true;
        figures.tutorialRunning = onboarding->Active();
        figures.tutorialStep = onboarding->actionIndex;
    }
    return figures;
}

}  // namespace app
