/*
 * Tops up the nests frame by frame. For each nest, Refill first forgets creatures that are gone or
 * caught, then checks for room, a usable template and, for special nests, permission to spawn. A
 * new creature is recorded both in its nest, which limits the numbers, and in the manager's list
 * of wild creatures.
 */
#include "creatures/CreatureSpawnerController.h"

#include <random>

#include "creatures/CreatureData.h"
#include "creatures/CreatureManager.h"
#include "creatures/CreatureNavigation.h"
#include "creatures/CreatureStateController.h"
#include "creatures/CreatureStation.h"
#include "foundation/Extensions.h"
#include "foundation/Seam.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "platform/scene/Scene.h"

void CreatureSpawnerController::Update() {
    for (CreatureNest& nest : creaturesNest)
        Refill(nest);
}

void CreatureSpawnerController::Refill(CreatureNest& nest) {
    // This must come before the size check, so that lost creatures free their places: with a
    // maximum of 4 and one caught, 3 remain and the nest spawns again.
    std::erase_if(nest.spawnedCreatures,
                  [](const auto& creature) { return !creature || creature->wasCaptured; });
    if (static_cast<int>(nest.spawnedCreatures.size()) >= nest.maxSpawnedCreatures)
        return;
    const IdleFramework::CreatureData* data = nest.creatureToSpawn;
    if (!data || !data->CreatureTemplate())
        return;
    if (nest.isSpecial && SpecialNestWaits(nest))
        return;
    platform::SceneObject& object =
        GetScene().Instantiate(*data->CreatureTemplate(), SpawnPosition(nest), glm::quat(1, 0, 0, 0));
    auto* creature = object.GetComponent<CreatureStateController>();
    if (!creature)
        return;
    nest.spawnedCreatures.emplace_back(creature);
    if (CreatureManager* manager = CreatureManager::Instance())
        manager->WildCreatures().emplace_back(creature);
}

glm::vec3 CreatureSpawnerController::SpawnPosition(const CreatureNest& nest) const {
    const glm::vec3 r = IdleFramework::Extensions::InsideUnitSphere();
    std::uniform_int_distribution<int> coin(0, 1);
    auto& random = IdleFramework::Extensions::rng();
    // The sphere's height is ignored, which keeps the offset flat. With size 10, an x of 0.3 and a
    // z of -0.5 give (3, 0, -5), and the coins may mirror either axis.
    glm::vec3 displacement(r.x * nest.size, 0, r.z * nest.size);
    if (coin(random) == 1)
        displacement.x = -displacement.x;
    if (coin(random) == 1)
        displacement.z = -displacement.z;
    return GetTransform().Position() + nest.origin + displacement;
}

// A creature on the special station's display holds the nest back first; otherwise a positive
// currency amount under the species' id does. Without a station or a currency that check is passed
// over.
bool CreatureSpawnerController::SpecialNestWaits(const CreatureNest& nest) {
    if (const ICreatureStation* station = SpecialStation()) {
        if (!station->DisplayedCreatures().empty())
            return true;
    }
    IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance();
    const IdleFramework::CurrencyController* count =
        idle && nest.creatureToSpawn ? idle->GetCurrency(nest.creatureToSpawn->ID()) : nullptr;
    return count && count->Amount() > 0;
}

// Null while no keeper is available through the seam, so callers must check the result.
ICreatureStation* CreatureSpawnerController::SpecialStation() {
    const ISpecialStationKeeper* keeper = Seam<ISpecialStationKeeper>::Get();
    return keeper ? keeper->SpecialMergingStations() : nullptr;
}
