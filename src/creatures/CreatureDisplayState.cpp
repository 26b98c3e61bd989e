#include "creatures/CreatureDisplayState.h"

#include "creatures/CreatureData.h"
#include "creatures/CreatureNavigation.h"
#include "creatures/CreatureStateController.h"
#include "platform/time/Time.h"

float CreatureDisplayState::DrawWanderTime() const {
    const CreatureStateController* creature = Character();
    const IdleFramework::CreatureData* data = creature ? creature->CreatureData() : nullptr;
    return data ? CreatureNavigation::RandomRange(data->MinWanderTime(), data->MaxWanderTime()) : 0.0f;
}

void CreatureDisplayState::Start() {
    destination = GetTransform().Position();
    wanderTimer = DrawWanderTime();
}

void CreatureDisplayState::UpdateState() {
    CreatureStateController* creature = Character();
    if (!creature)
        return;
    if (!creature->HasReached(destination, kArrivalDistance)) {
        creature->SetDestination(destination);
        creature->SetAnimationValue(2);
        return;
    }
    if (creature->wasPurchased)
        return;
    timer += platform::Time::deltaTime();
    creature->SetAnimationValue(CreatureNavigation::RandomIdleValue());
    if (wanderTimer <= timer) {
        destination = CreatureNavigation::SamplePointByAreaIndex(GetTransform().Position(), kWanderDistance,
                                                                 kDisplayArea);
        wanderTimer = DrawWanderTime();
        timer = 0;
    }
}
