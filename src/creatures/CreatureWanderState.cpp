#include "creatures/CreatureWanderState.h"

#include "creatures/CreatureCaptureController.h"
#include "creatures/CreatureData.h"
#include "creatures/CreatureEnclosureState.h"
#include "creatures/CreatureFleeingState.h"
#include "creatures/CreatureFollowState.h"
#include "creatures/CreatureManager.h"
#include "creatures/CreatureNavigation.h"
#include "creatures/CreatureStateController.h"
#include "platform/time/Time.h"

void CreatureWanderState::Awake() {
    BaseCreatureState::Awake();
    destination = GetTransform().Position();
    captureController = GetSceneObject().GetComponentInParent<CreatureCaptureController>(true);
    if (CreatureStateController* creature = Character())
        creatureData = creature->CreatureData();
    wanderTimer = DrawWanderTime();
}

void CreatureWanderState::PickNewTarget() {
    destination =
        CreatureNavigation::SamplePointByArea(GetTransform().Position(), kWanderDistance, "Walkable");
    wanderTimer = DrawWanderTime();
}

void CreatureWanderState::EnterState() {
    destination =
        CreatureNavigation::SamplePointByArea(GetTransform().Position(), kWanderDistance, "Walkable");
}

void CreatureWanderState::UpdateState() {
    CreatureStateController* creature = Character();
    if (!creature)
        return;
    const CreatureCaptureController* capture = captureController.Get();
    if (capture && capture->IsInteracting() && CreatureManager::IsInRange(*creature))
        creature->ChangeState<CreatureFleeingState>();

    const float deltaTime = platform::Time::deltaTime();
    if (creature->HasReached(destination, kArrivalDistance)) {
        if (creature->wasCaptured) {
            creature->ChangeState<CreatureFollowState>();
            return;
        }
        timer += deltaTime;
        creature->SetAnimationValue(CreatureNavigation::RandomIdleValue());
        if (wanderTimer <= timer) {
            PickNewTarget();
            timer = 0;
        }
        return;
    }
    creature->SetDestination(destination);
    creature->SetAnimationValue(2);
    limitTimer += deltaTime;
    if (creatureData && limitTimer >= creatureData->MaxWanderTime()) {
        PickNewTarget();
        limitTimer = 0;
    }
    if (creature->isEnclosured)
        creature->ChangeState<CreatureEnclosureState>();
}
