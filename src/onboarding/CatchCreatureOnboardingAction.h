#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "onboarding/WaitingOnboardingAction.h"

namespace IdleFramework {
class CreatureData;
}  // namespace IdleFramework
class CreatureStateController;

// The tutorial's first catch: one creature appears at each of two spots, and the arrow hangs over the
// first one until it is caught, then over the second; done when both are caught.
class CatchCreatureOnboardingAction : public WaitingOnboardingAction {
public:
    struct CreatureNest {
        int maxSpawnedCreatures = 1;  // carried for the scene; one creature is spawned
        float size = 3;
        IdleFramework::CreatureData* creatureToSpawn = nullptr;
        glm::vec3 origin{0.0f};
        std::vector<platform::Ref<CreatureStateController>> spawnedCreatures;

        static void Fields(platform::FieldList<CreatureNest>& f);
        std::vector<platform::Ref<CreatureStateController>>& SpawnedCreatures() { return spawnedCreatures; }
        // The nest's first creature while it is still wild.
        CreatureStateController* WildCreature() const;
        bool FirstCaught() const;
    };

    CreatureNest firstCreature;
    CreatureNest secondCreature;

    static void Fields(platform::FieldList<CatchCreatureOnboardingAction>& f);
    std::string Name() const override { return "Catch two creatures and Breed"; }
    void Execute() override;
    void Update() override;

protected:
    bool ConditionMet() override;

private:
    void Spawn(CreatureNest& nest);
    void FollowWithArrow();
};
