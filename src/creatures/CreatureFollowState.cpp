/*
 * Lets caught creatures trail the player in a queue. Speed, place and target are worked out afresh
 * on each update, so the queue adapts when the player changes pace or a creature leaves the group.
 */
#include "creatures/CreatureFollowState.h"

#include "creatures/CreatureGame.h"
#include "creatures/CreatureManager.h"
#include "creatures/CreatureNavigation.h"
#include "creatures/CreatureStateController.h"
#include "player/PlayerController.h"

void CreatureFollowState::EnterState() {
    if (CreatureStateController* creature = Character())
        creature->ActivateNavigationAgent(true);
}

void CreatureFollowState::UpdateState() {
    CreatureStateController* creature = Character();
    if (!creature)
        return;
    const PlayerController* player = CreatureGame::Player();
    platform::NavAgent* agent = creature->Agent();
    if (agent && player)
        agent->SetSpeed(player->CurrentSpeed());
    // Not in the group (index -1): place 0, so it stops on the player's spot.
    queuePosition = static_cast<float>(CreatureManager::CapturedIndex(*creature) + 1);
    // The agent and the arrival test below use the same distance. When the entry gate takes a
    // creature from the front, the third one (index 2, 7.5 units) becomes second (index 1) and
    // closes up to 5 units.
    if (agent)
        agent->SetStoppingDistance(queuePosition * kPlaceSpacing);
    destination = CreatureGame::PlayerPosition();
    if (creature->HasReached(destination, queuePosition * kPlaceSpacing)) {
        creature->Stop();
        creature->SetAnimationValue(CreatureNavigation::RandomIdleValue());
    } else {
        creature->SetDestination(destination);
        creature->SetAnimationValue(2);
    }
}

void CreatureFollowState::ExitState() {
    if (CreatureStateController* creature = Character())
        creature->SetStoppingDistance(0);
}
