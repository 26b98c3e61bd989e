/*
 * Turns the state of the shop into one suggestion for the player. Each call of PickGoal takes a
 * fresh survey of the scene, with tiles and stations sorted by price, then tries its rules from
 * top to bottom and returns at the first that fits, so the order of the rules is the priority. The
 * Goal it returns keeps a reference to the thing on sale, and Reached later asks that thing
 * whether it was bought. Nothing is cached between calls.
 */
#include "ui/GoalPicker.h"

#include <algorithm>
#include <set>
#include <vector>

#include "creatures/CreatureData.h"
#include "creatures/CreatureManager.h"
#include "creatures/CreatureSpawnerController.h"
#include "foundation/Extensions.h"
#include "foundation/GameManager.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "idle/UpgradeController.h"
#include "land/TileUnlockInteractionTrigger.h"
#include "land/UnlockController.h"
#include "land/UnlockableController.h"
#include "merging/MergingStationController.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "ui/UpgradeUIController.h"

using IdleFramework::CreatureData;
using IdleFramework::UpgradeController;

namespace {

// Null when there is no idle manager or it does not know the id, so callers test the result or
// pass it to OnSale, which rejects null.
UpgradeController* Upgrade(const char* id) {
    IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance();
    UpgradeController* upgrade = nullptr;
    return idle && idle->TryGetUpgrade(id, upgrade) ? upgrade : nullptr;
}

// Without the upgrade the player counts as level 1, so species of catching level 1 stay catchable.
int HuntingLevel() {
    const UpgradeController* hunting = Upgrade("player_hunting_level");
    return hunting ? hunting->CurrentLevel() : 1;
}

// A negative maximum means no cap. With a maximum of 5, level 4 is still on sale and level 5 is
// not.
bool OnSale(const UpgradeController* upgrade) {
    return upgrade && upgrade->Unlocked() &&
           (upgrade->MaxLevel() < 0 || upgrade->CurrentLevel() < upgrade->MaxLevel());
}

// The species whose nests sit under an object (a tile), inactive ones too.
std::vector<const CreatureData*> NestSpecies(const platform::SceneObject& under) {
    std::vector<CreatureSpawnerController*> spawners;
    under.GetComponentsInChildren(spawners, true);
    std::vector<const CreatureData*> species;
    // Empty and special nests are left out. A species with two nests is listed twice, which does
    // no harm to callers that look species up or put them in a set.
    for (const CreatureSpawnerController* spawner : spawners) {
        for (const CreatureNest& nest : spawner->creaturesNest) {
            if (nest.creatureToSpawn && !nest.isSpecial)
                species.push_back(nest.creatureToSpawn);
        }
    }
    return species;
}

// A pay spot belongs to the object directly above it; a spot without a parent has no tile and
// gives null.
const platform::SceneObject* TileOf(const TileUnlockInteractionTrigger& spot) {
    const platform::Transform* parent = spot.GetTransform().Parent();
    return parent ? &parent->Owner() : nullptr;
}

// One species above the hunting level is enough to refuse the station: at hunting level 3, species
// of levels 2 and 4 give false. Species without data do not count against it.
bool StationCatchable(const MergingStationController& station) {
    const GameManager* game = GameManager::Instance();
    const int hunting = HuntingLevel();
    for (const CreatureType species : IdleFramework::Extensions::GetFlags(station.acceptableCreatures)) {
        const CreatureData* data =
            game && species != CreatureType::None ? game->FindCreatureDataByCreatureType(species) : nullptr;
        if (data && data->CatchingLevel() > hunting)
            return false;
    }
    return true;
}

// The raw pointers serve a single PickGoal call and are not kept after it.
struct Market {
    std::vector<TileUnlockInteractionTrigger*> tiles;  // on sale, cheapest first
    std::vector<UnlockController*> stations;           // on sale, cheapest first
    std::set<const CreatureData*> speciesOwned;        // nests on bought land
    platform::SceneObject* upgradeStation = nullptr;
};

Market Survey(const platform::Scene& scene) {
    Market market;
    std::vector<TileUnlockInteractionTrigger*> spots;
    scene.FindObjectsOfType(spots);
    for (TileUnlockInteractionTrigger* spot : spots) {
        const platform::SceneObject* tile = TileOf(*spot);
        // Bought land adds its species to those owned and never reaches the sale list below.
        if (spot->Unlocked()) {
            if (tile) {
                for (const CreatureData* species : NestSpecies(*tile))
                    market.speciesOwned.insert(species);
            }
            continue;
        }
        // A spot without a tile currency has no minimum number of tiles.
        const bool enoughTiles =
            !spot->tileCurrency || spot->tileCurrency->Amount() >= spot->tilesRequiredToUnlock;
        if (spot->IsActiveAndEnabled() && spot->IsInteractable() && enoughTiles &&
            spot->unlockCost.amount > 0)
            market.tiles.push_back(spot);
    }
    std::vector<UnlockController*> stationSpots;
    scene.FindObjectsOfType(stationSpots);
    for (UnlockController* spot : stationSpots) {
        if (spot->IsActiveAndEnabled() && spot->cost.amount > 0)
            market.stations.push_back(spot);
    }
    // The rules rely on this order: they take the first match, and front() stands for the price of
    // land.
    std::sort(market.tiles.begin(), market.tiles.end(),
              [](auto* a, auto* b) { return a->unlockCost.amount < b->unlockCost.amount; });
    std::sort(market.stations.begin(), market.stations.end(),
              [](auto* a, auto* b) { return a->cost.amount < b->cost.amount; });
    if (auto* station = scene.FindObjectOfType<UpgradeUIController>();
        station && station->IsActiveAndEnabled())
        market.upgradeStation = &station->GetSceneObject();
    return market;
}

Goal TileGoal(TileUnlockInteractionTrigger& spot, const std::string& title) {
    Goal goal;
    goal.kind = Goal::Kind::Tile;
    goal.what = &spot;
    goal.place = &spot.GetSceneObject();
    goal.price = spot.unlockCost.amount;
    goal.title = title;
    return goal;
}

// The current level is stored as the baseline for Reached: picked at level 3, the goal is done at
// level 4.
Goal UpgradeGoal(UpgradeController& upgrade, platform::SceneObject* station) {
    Goal goal;
    goal.kind = Goal::Kind::Upgrade;
    goal.what = &upgrade;
    goal.place = station;
    goal.price = upgrade.CurrentPrice();
    goal.title = upgrade.Title();
    goal.level = upgrade.CurrentLevel();
    return goal;
}

// The tile on sale that opens a species no bought land has, and that species.
std::pair<TileUnlockInteractionTrigger*, const CreatureData*> NewSpeciesTile(const Market& market) {
    // Tiles come cheapest first, so the first one with an unowned species is the cheapest such
    // tile. The pair is either fully set or fully null, so testing the tile covers the species
    // too.
    for (TileUnlockInteractionTrigger* spot : market.tiles) {
        const platform::SceneObject* tile = TileOf(*spot);
        for (const CreatureData* species : tile ? NestSpecies(*tile) : std::vector<const CreatureData*>{}) {
            if (!market.speciesOwned.count(species))
                return {spot, species};
        }
    }
    return {nullptr, nullptr};
}

bool RopeFull() {
    CreatureManager* creatures = CreatureManager::Instance();
    if (!creatures)
        return false;
    const int room = creatures->maxNumberOfCreatures();
    // A negative limit means unlimited and is never full; with room for 4, the fourth creature
    // fills the rope.
    return room >= 0 && static_cast<int>(creatures->capturedCreatures.size()) >= room;
}

}  // namespace

bool Goal::Reached() const {
    switch (kind) {
        case Kind::Station:
            // Casting a null pointer gives null, so a goal with an empty reference is never
            // reached.
            if (const auto* spot = dynamic_cast<const UnlockController*>(what.Get())) {
                const UnlockableController* unlockable = spot->unlockable.Get();
                // A spot that has gone inactive counts as bought too, even if its unlockable is
                // missing or still locked.
                return (unlockable && unlockable->Unlocked()) || !spot->IsActiveAndEnabled();
            }
            return false;
        case Kind::Tile:
            if (const auto* spot = dynamic_cast<const TileUnlockInteractionTrigger*>(what.Get()))
                return spot->Unlocked();
            return false;
        case Kind::Upgrade:
            if (const auto* upgrade = dynamic_cast<const UpgradeController*>(what.Get()))
                return upgrade->CurrentLevel() > level;
            return false;
        case Kind::None:
            return false;
    }
    return false;
}

Goal PickGoal(const platform::Scene& scene) {
    const Market market = Survey(scene);
    for (UnlockController* spot : market.stations) {
        const UnlockableController* unlockable = spot->unlockable.Get();
        const auto* station =
            unlockable ? unlockable->GetSceneObject().GetComponentInChildren<MergingStationController>(true)
                       : nullptr;
        if (station && StationCatchable(*station)) {
            Goal goal;
            goal.kind = Goal::Kind::Station;
            goal.what = spot;
            goal.place = &spot->GetSceneObject();
            goal.price = spot->cost.amount;
            goal.title = "New station";
            return goal;
        }
    }
    const auto [newLand, species] = NewSpeciesTile(market);
    if (newLand && species->CatchingLevel() <= HuntingLevel())
        return TileGoal(*newLand, "Land with " + species->CreatureName());
    if (market.upgradeStation) {
        if (UpgradeController* capacity = Upgrade(CreatureManager::kCapacityUpgradeId);
            RopeFull() && OnSale(capacity))
            return UpgradeGoal(*capacity, market.upgradeStation);
        // A species on sale, on land or at a station, waits for a higher hunting level.
        const bool speciesWaits =
            (newLand && species->CatchingLevel() > HuntingLevel()) || !market.stations.empty();
        // A station still on sale at this point failed the catch test above or has no merging
        // station, so having one on sale counts as a species waiting.
        if (UpgradeController* hunting = Upgrade("player_hunting_level"); speciesWaits && OnSale(hunting))
            return UpgradeGoal(*hunting, market.upgradeStation);
        // With no tile on sale the 0 is never compared, because the emptiness test comes first.
        // With land at 100, catching at 120 and walking at 80, the loop passes over catching and
        // suggests walking.
        const float land = market.tiles.empty() ? 0 : market.tiles.front()->unlockCost.amount;
        for (const char* id : {"player_catching_efficiency", "player_walking_speed"}) {
            UpgradeController* upgrade = Upgrade(id);
            if (OnSale(upgrade) && (market.tiles.empty() || upgrade->CurrentPrice() < land))
                return UpgradeGoal(*upgrade, market.upgradeStation);
        }
    }
    // Gets here only when the new species is above the hunting level; otherwise the test before
    // the upgrades has already returned this tile.
    if (newLand)
        return TileGoal(*newLand, "Land with " + species->CreatureName());
    if (!market.tiles.empty())
        return TileGoal(*market.tiles.front(), "New land");
    return {};
}
