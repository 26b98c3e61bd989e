/*
 * Alternates between walking to a point in the display area and idling there for a drawn time.
 * Once the creature is purchased, it finishes its current walk but picks no new point.
 */
#include "creatures/CreatureDisplayState.h"

#include "creatures/CreatureData.h"
#include "creatures/CreatureNavigation.h"
#include "creatures/CreatureStateController.h"
#include "platform/time/Time.h"

void CreatureDisplayState::Start() {
    // Its own position as first target lets it begin by idling, instead of heading for the origin.
    destination = GetTransform().Position();
    wanderTimer = DrawWanderTime();
}

void CreatureDisplayState::UpdateState() {
    CreatureStateController* creature = Character();
    if (!creature)
        return;
    if (WalkUntilReached(*creature, destination, kArrivalDistance))
        return;
    if (creature->wasPurchased)
        return;
    // Counts idle time alone, since walking returns above. With a drawn time of 3 seconds, the
    // creature stands for 3 seconds however long the walk took.
    timer += platform::Time::deltaTime();
    creature->SetAnimationValue(CreatureNavigation::RandomIdleValue());
    if (wanderTimer <= timer) {
        destination = CreatureNavigation::SamplePointByAreaIndex(GetTransform().Position(), kWanderDistance,
                                                                 kDisplayArea);
        wanderTimer = DrawWanderTime();
        timer = 0;
    }
}
