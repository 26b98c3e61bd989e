/*
 * Steers the creature at its customer's current position on each update, then either halts it with
 * an idle animation or sends it on; without a customer the update ends after the speed cap.
 */
#include "creatures/CreatureFollowCustomerState.h"

#include <algorithm>

#include "creatures/CreatureNavigation.h"
#include "creatures/CreatureStateController.h"
#include "creatures/CreatureStation.h"

void CreatureFollowCustomerState::EnterState() {
    if (CreatureStateController* creature = Character())
        creature->ActivateNavigationAgent(true);
}

void CreatureFollowCustomerState::UpdateState() {
    CreatureStateController* creature = Character();
    if (!creature)
        return;
    // The cap only lowers: an agent at 7 drops to 5, one at 3 stays at 3.
    if (platform::NavAgent* agent = creature->Agent())
        agent->SetSpeed(std::min(agent->Speed(), kMaxSpeed));
    // The customer walks out with it and both are destroyed; until then there is always one.
    const ICreatureBuyer* customer = creature->customer.Get();
    if (!customer)
        return;
    destination = customer->BuyerPosition();
    if (creature->HasReached(destination, kFollowDistance)) {
        creature->Stop();
        creature->SetAnimationValue(CreatureNavigation::RandomIdleValue());
    } else {
        creature->SetDestination(destination);
        creature->SetAnimationValue(2);
    }
}
