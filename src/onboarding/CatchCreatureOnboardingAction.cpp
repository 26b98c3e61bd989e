/*
 * Spawns one creature per nest when the step begins, then polls each frame until both have been
 * captured. Execute fills the nests and starts the checking; until then Update returns at once.
 * The creatures' own capture flags drive both halves: ConditionMet reads them through FirstCaught,
 * the arrow through WildCreature.
 */
#include "onboarding/CatchCreatureOnboardingAction.h"

#include "creatures/CreatureData.h"
#include "creatures/CreatureStateController.h"
#include "onboarding/OnboardingManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

CreatureStateController* CatchCreatureOnboardingAction::CreatureNest::WildCreature() const {
    CreatureStateController* creature = spawnedCreatures.empty() ? nullptr : spawnedCreatures.front().Get();
    return creature && !creature->wasCaptured ? creature : nullptr;
}

bool CatchCreatureOnboardingAction::CreatureNest::FirstCaught() const {
    // Nothing spawned counts as not caught, so the condition cannot hold before Execute has filled
    // both nests.
    if (spawnedCreatures.empty())
        return false;
    // A spawned creature leaves the scene only by being merged after its capture, so a gone one was
    // caught; its own flag cannot be read any more.
    const CreatureStateController* creature = spawnedCreatures.front().Get();
    return !creature || creature->wasCaptured;
}

void CatchCreatureOnboardingAction::Spawn(CreatureNest& nest) {
    const IdleFramework::CreatureData* data = nest.creatureToSpawn;
    if (!data || !data->CreatureTemplate())
        return;
    platform::SceneObject& spawned =
        GetScene().Instantiate(*data->CreatureTemplate(), nest.origin, glm::quat(1, 0, 0, 0));
    if (auto* creature = spawned.GetComponentInChildren<CreatureStateController>(true))
        nest.spawnedCreatures.emplace_back(creature);
}

void CatchCreatureOnboardingAction::Execute() {
    Spawn(firstCreature);
    Spawn(secondCreature);
    StartChecking();
}

bool CatchCreatureOnboardingAction::ConditionMet() {
    return firstCreature.FirstCaught() && secondCreature.FirstCaught();
}

void CatchCreatureOnboardingAction::Update() {
    if (!check)
        return;
    FollowWithArrow();
    CheckState();
}

void CatchCreatureOnboardingAction::FollowWithArrow() {
    CreatureStateController* next = firstCreature.WildCreature();
    if (!next)
        next = secondCreature.WildCreature();
    target = next ? &next->GetSceneObject() : nullptr;
    // With no wild creature left target is null, yet Target() may still find the reference named
    // by targetId; the arrow goes only when that fails too.
    platform::Transform* pointed = Target();
    if (!pointed) {
        DestroyArrow();
        return;
    }
    if (platform::SceneObject* shown = arrow3D.Get())
        shown->GetTransform().SetParent(pointed, true);
    else
        SpawnArrow();
    // Read again because SpawnArrow may just have made the arrow. Resetting the rotation each
    // frame keeps the arrow upright while the parent it hangs from turns.
    if (platform::SceneObject* shown = arrow3D.Get()) {
        shown->GetTransform().SetLocalPosition(targetOffset);
        shown->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    }
}
