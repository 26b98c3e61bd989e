/*
 * Lists what the bot could buy in the scene, from unlock spots, tile spots and the upgrade
 * station, sorted by weighed price. Whether the money suffices is not checked here:
 * Goals::SpendGoal walks the list in order and stops at the first reachable entry that costs more
 * than Money(), so the order also decides what the bot saves for. The hunting upgrade gets its
 * weight from the species that stations accept. Nothing is kept between calls; each one searches
 * the scene again.
 */
#include "autoplay/Shopping.h"

#include <algorithm>
#include <limits>

#include "creatures/CreatureData.h"
#include "foundation/Extensions.h"
#include "foundation/GameManager.h"
#include "idle/CurrencyData.h"
#include "idle/IdleManager.h"
#include "idle/UpgradeController.h"
#include "land/TileUnlockInteractionTrigger.h"
#include "land/UnlockController.h"
#include "land/UnlockableController.h"
#include "merging/MergingStationController.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "ui/UpgradeUIController.h"

namespace app {

namespace {

// How much a kind of purchase is worth: its price is weighed by this.
constexpr float kStationWeight = 0.3f;
constexpr float kWaitedForHuntingWeight = 0.3f;
constexpr float kLandWeight = 0.7f;
constexpr float kUpgradeWeight = 1.0f;

enum class HuntingNeed { None, NextStation, OpenStation };

// Null without an idle manager or such an upgrade. HuntingLevel() then reports no limit, and
// AddUpgrades() finds no match and gives each upgrade the plain weight.
IdleFramework::UpgradeController* HuntingUpgrade() {
    IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance();
    IdleFramework::UpgradeController* hunting = nullptr;
    return idle && idle->TryGetUpgrade("player_hunting_level", hunting) ? hunting : nullptr;
}

// Whether an open station, or else the next one on sale, takes a species above the hunting level.
HuntingNeed StationsNeedHunting(const platform::Scene& scene) {
    const GameManager* game = GameManager::Instance();
    const int hunting = HuntingLevel();
    const auto needsHunting = [&](const MergingStationController& station) {
        // The accepted species are flags in one value, so each is looked up by itself. One without
        // creature data is passed over and does not count as a need.
        for (const CreatureType species : IdleFramework::Extensions::GetFlags(station.acceptableCreatures)) {
            const IdleFramework::CreatureData* data = game && species != CreatureType::None
                                                          ? game->FindCreatureDataByCreatureType(species)
                                                          : nullptr;
            // An equal level is enough: at hunting level 2 a species of level 2 can be caught, one
            // of level 3 cannot. Goals::CatchOf draws the same line.
            if (data && data->CatchingLevel() > hunting)
                return true;
        }
        return false;
    };
    std::vector<MergingStationController*> stations;
    scene.FindObjectsOfType(stations);
    for (const MergingStationController* station : stations) {
        if (station->IsActiveAndEnabled() && needsHunting(*station))
            return HuntingNeed::OpenStation;
    }
    // Next means the active spot with the lowest plain price, not the lowest weighed one; between
    // equal prices the first found stays.
    const UnlockController* next = nullptr;
    std::vector<UnlockController*> spots;
    scene.FindObjectsOfType(spots);
    for (const UnlockController* spot : spots) {
        if (spot->IsActiveAndEnabled() && spot->cost.amount > 0 &&
            (!next || spot->cost.amount < next->cost.amount))
            next = spot;
    }
    // The cheapest spot may unlock something without a station, which asks for no hunting level.
    const UnlockableController* unlockable = next ? next->unlockable.Get() : nullptr;
    const auto* station =
        unlockable ? unlockable->GetSceneObject().GetComponentInChildren<MergingStationController>(true)
                   : nullptr;
    return station && needsHunting(*station) ? HuntingNeed::NextStation : HuntingNeed::None;
}

// The upgrades on sale at the upgrade station.
void AddUpgrades(const platform::Scene& scene, const UpgradeUIController& station,
                 std::vector<Purchase>& purchases) {
    std::vector<IdleFramework::UpgradeController*> upgrades;
    scene.FindObjectsOfType(upgrades);
    // The hunting level an open station waits for is worth a station; one the next station will need
    // is worth land.
    const HuntingNeed huntingNeed = StationsNeedHunting(scene);
    const float huntingWeight = huntingNeed == HuntingNeed::OpenStation   ? kWaitedForHuntingWeight
                                : huntingNeed == HuntingNeed::NextStation ? kLandWeight
                                                                          : kUpgradeWeight;
    for (IdleFramework::UpgradeController* upgrade : upgrades) {
        // A negative maximum means no cap. With a maximum of 5, level 4 is still on sale and level
        // 5 is not.
        const bool maxed = upgrade->MaxLevel() >= 0 && upgrade->CurrentLevel() >= upgrade->MaxLevel();
        if (!upgrade->Unlocked() || maxed)
            continue;
        const bool hunting = upgrade == HuntingUpgrade();
        // All upgrades share the station as their place, so giving up on it in SpendGoal() passes
        // over every upgrade for that while.
        purchases.push_back(
            {&station, upgrade, upgrade->CurrentPrice(), hunting ? huntingWeight : kUpgradeWeight});
    }
}

}  // namespace

// Without a hunting upgrade the highest int is returned, so no creature is ruled out by its level.
int HuntingLevel() {
    const IdleFramework::UpgradeController* hunting = HuntingUpgrade();
    return hunting ? hunting->CurrentLevel() : std::numeric_limits<int>::max();
}

float Money() {
    IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance();
    return idle ? idle->CurrentMoney() : 0.0f;
}

std::vector<Purchase> PurchasesOnSale(const platform::Scene& scene) {
    std::vector<Purchase> purchases;
    std::vector<UnlockController*> stationSpots;
    scene.FindObjectsOfType(stationSpots);
    for (UnlockController* spot : stationSpots) {
        if (spot->IsActiveAndEnabled() && spot->cost.amount > 0)
            purchases.push_back({spot, nullptr, spot->cost.amount, kStationWeight});
    }
    std::vector<TileUnlockInteractionTrigger*> tileSpots;
    scene.FindObjectsOfType(tileSpots);
    for (TileUnlockInteractionTrigger* spot : tileSpots) {
        // Tiles are needed besides money: with 3 required, holding 2 keeps the spot off the list.
        // A spot without a tile currency asks for none.
        const bool enoughTiles =
            !spot->tileCurrency || spot->tileCurrency->Amount() >= spot->tilesRequiredToUnlock;
        if (spot->IsActiveAndEnabled() && !spot->Unlocked() && spot->IsInteractable() && enoughTiles &&
            spot->unlockCost.amount > 0)
            purchases.push_back({spot, nullptr, spot->unlockCost.amount, kLandWeight});
    }
    auto* station = scene.FindObjectOfType<UpgradeUIController>();
    if (station && station->IsActiveAndEnabled())
        AddUpgrades(scene, *station, purchases);
    // Entries of equal weighed price may come out in either order, as the sort is not stable.
    std::sort(purchases.begin(), purchases.end(),
              [](const Purchase& a, const Purchase& b) { return a.WeighedPrice() < b.WeighedPrice(); });
    return purchases;
}

}  // namespace app
