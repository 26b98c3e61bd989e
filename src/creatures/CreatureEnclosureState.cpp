/*
 * Keeps a creature roaming inside the pen and hands it over to breeding. Entering marks it as
 * captured and enclosed, turns navigation back on and asks the station to try a merge. Updates
 * then alternate walking and idling until isBreeding is set, which sends the creature towards the
 * egg exit and changes its state.
 */
#include "creatures/CreatureEnclosureState.h"

#include "creatures/CreatureBreedingState.h"
#include "creatures/CreatureData.h"
#include "creatures/CreatureNavigation.h"
#include "creatures/CreatureStateController.h"
#include "creatures/CreatureStation.h"
#include "platform/time/Time.h"

void CreatureEnclosureState::MarkEnclosured() {
    CreatureStateController* creature = Character();
    if (!creature)
        return;
    creature->isEnclosured = true;
    creature->wasCaptured = true;
    creature->MoveToCapturedLayer();
}

void CreatureEnclosureState::Start() {
    MarkEnclosured();
    wanderTimer = DrawWanderTime();
}

void CreatureEnclosureState::EnterState() {
    MarkEnclosured();
    CreatureStateController* creature = Character();
    if (!creature)
        return;
    // A small radius lets several creatures share the pen without their agents pushing each other
    // far apart.
    if (platform::NavAgent* agent = creature->Agent())
        agent->SetRadius(kAgentRadius);
    destination =
        CreatureNavigation::SamplePointByAreaIndex(GetTransform().Position(), kFirstStep, kEnclosureArea);
    // CreatureGoToState turns the agent off for the jump into the pen, so it has to be on again
    // before it gets a destination.
    creature->ActivateNavigationAgent(true);
    creature->SetDestination(destination);
    // Comes last, so the creature is already marked and navigating if the station picks it at
    // once.
    if (ICreatureStation* station = creature->MergingController())
        station->TryToBreed();
}

void CreatureEnclosureState::UpdateState() {
    CreatureStateController* creature = Character();
    if (!creature)
        return;
    // The walk is tested first, so it still advances while breeding; the flag just stops new idle
    // time and new wander points.
    if (!WalkUntilReached(*creature, destination, kArrivalDistance) && !creature->isBreeding) {
        timer += platform::Time::deltaTime();
        creature->SetAnimationValue(CreatureNavigation::RandomIdleValue());
        if (wanderTimer <= timer) {
            destination = CreatureNavigation::SamplePointByAreaIndex(GetTransform().Position(),
                                                                     kWanderDistance, kEnclosureArea);
            wanderTimer = DrawWanderTime();
            timer = 0;
        }
    }
    if (creature->isBreeding) {
        if (const ICreatureStation* station = creature->MergingController()) {
            // Without a station or an exit the old destination stays, but the state changes all
            // the same.
            if (const platform::Transform* exit = station->EggExit())
                creature->SetDestination(exit->Position());
        }
        creature->ChangeState<CreatureBreedingState>();
    }
}
