/*
 * Gives the creature states their shared steps: caching the creature they drive, walking it to a
 * point and drawing a random idle time.
 */
#include "creatures/BaseCreatureState.h"

#include "creatures/CreatureData.h"
#include "creatures/CreatureNavigation.h"
#include "creatures/CreatureStateController.h"

void BaseCreatureState::Awake() {
    character = GetSceneObject().GetComponentInParent<CreatureStateController>(true);
}

bool BaseCreatureState::WalkUntilReached(CreatureStateController& creature, glm::vec3 destination,
                                         float arrivalDistance) {
    if (creature.HasReached(destination, arrivalDistance))
        return false;
    // Sent again on each call until arrival, so a state calling this every update can follow a
    // moving destination.
    creature.SetDestination(destination);
    creature.SetAnimationValue(2);
    return true;
}

float BaseCreatureState::DrawWanderTime() const {
    const CreatureStateController* creature = Character();
    const IdleFramework::CreatureData* data = creature ? creature->CreatureData() : nullptr;
    // Missing data gives 0, so the caller gets no waiting time.
    return data ? CreatureNavigation::RandomRange(data->MinWanderTime(), data->MaxWanderTime()) : 0.0f;
}
