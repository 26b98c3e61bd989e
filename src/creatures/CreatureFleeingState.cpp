/*
 * Runs a creature from one flee point to the next while the player is trying to catch it. Entering
 * raises the agent to the species' fleeing speed and turns the run effect on, and leaving undoes
 * the braking and effect settings. Decisions fall at the end of a run: a captured creature starts
 * to follow the player, and one no longer being caught goes back to wandering.
 */
#include "creatures/CreatureFleeingState.h"

#include "creatures/CreatureCaptureController.h"
#include "creatures/CreatureData.h"
#include "creatures/CreatureFollowState.h"
#include "creatures/CreatureGame.h"
#include "creatures/CreatureNavigation.h"
#include "creatures/CreatureStateController.h"
#include "creatures/CreatureWanderState.h"

void CreatureFleeingState::Awake() {
    BaseCreatureState::Awake();
    destination = GetTransform().Position();
    captureController = GetSceneObject().GetComponentInParent<CreatureCaptureController>(true);
}

void CreatureFleeingState::EnterState() {
    CreatureStateController* creature = Character();
    if (!creature)
        return;
    // Its own position counts as reached, so the first update picks a real flee point straight
    // away.
    destination = GetTransform().Position();
    if (platform::NavAgent* agent = creature->Agent()) {
        if (const IdleFramework::CreatureData* data = creature->CreatureData())
            agent->SetSpeed(data->FleeingSpeed());
        // Without braking, the creature keeps its pace through the flee points instead of slowing
        // at each one. ExitState turns it on again for the states that follow.
        agent->SetAutoBraking(false);
    }
    creature->ActivateVFX(true);
}

void CreatureFleeingState::UpdateState() {
    CreatureStateController* creature = Character();
    if (!creature)
        return;
    // Nothing below runs in the middle of a run, so a capture takes effect when the current flee
    // point is reached.
    if (WalkUntilReached(*creature, destination, kArrivalDistance))
        return;
    if (creature->wasCaptured) {
        creature->ChangeState<CreatureFollowState>();
        return;
    }
    const CreatureCaptureController* capture = captureController.Get();
    if (!capture || !capture->IsInteracting())
        creature->ChangeState<CreatureWanderState>();
    const IdleFramework::CreatureData* data = creature->CreatureData();
    if (!data)
        return;
    destination = CreatureNavigation::FleePoint(GetTransform().Position(), CreatureGame::PlayerPosition(),
                                                data->FleeingDistance(), data->FleeingAngle());
}

void CreatureFleeingState::ExitState() {
    CreatureStateController* creature = Character();
    if (!creature)
        return;
    if (platform::NavAgent* agent = creature->Agent())
        agent->SetAutoBraking(true);
    creature->Stop();
    creature->ActivateVFX(false);
}
