#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
template <typename T>
class FieldList;
}
namespace IdleFramework {
class CreatureData;
}

class CreatureStateController;
class ICreatureStation;

// A place where wild creatures of one species appear and which is kept full.
struct CreatureNest {
    static void Fields(platform::FieldList<CreatureNest>& f);

    int maxSpawnedCreatures = 4;
    float size = 10;
    IdleFramework::CreatureData* creatureToSpawn = nullptr;
    // Centre of the nest, relative to the spawner.
    glm::vec3 origin{0.0f};
    // A special nest waits while its species is caught or the special station shows a creature.
    bool isSpecial = false;

    const std::vector<platform::Ref<CreatureStateController>>& SpawnedCreatures() const {
        return spawnedCreatures;
    }

private:
    friend class CreatureSpawnerController;
    std::vector<platform::Ref<CreatureStateController>> spawnedCreatures;
};

// Keeps every nest filled with wild creatures: one more per nest per frame until each is full again.
class CreatureSpawnerController : public platform::Component {
public:
    static void Fields(platform::FieldList<CreatureSpawnerController>& f);

    std::vector<CreatureNest> creaturesNest;

    void Update() override;

    // Where a nest's next creature appears: a random point of its disc around the nest's centre.
    glm::vec3 SpawnPosition(const CreatureNest& nest) const;

private:
    void Refill(CreatureNest& nest);
    bool SpecialNestWaits(const CreatureNest& nest);
    static ICreatureStation* SpecialStation();
};
