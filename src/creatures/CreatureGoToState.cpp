/*
 * Walks a creature to its delivery point and then jumps it into the pen. UpdateState steers until
 * the target is reached, JumpIn swaps navigation for a tween, and the end of the tween hands over
 * to CreatureEnclosureState.
 */
#include "creatures/CreatureGoToState.h"

#include "creatures/CreatureData.h"
#include "creatures/CreatureEnclosureState.h"
#include "creatures/CreatureStateController.h"
#include "creatures/CreatureStation.h"
#include "platform/tween/Tweens.h"

void CreatureGoToState::EnterState() {
    // The state can be entered before its own Awake has found the character, so that step is made
    // up for here.
    if (!character)
        BaseCreatureState::Awake();
    CreatureStateController* creature = Character();
    if (!creature)
        return;
    if (const ICreatureStation* station = creature->MergingController()) {
        if (const platform::Transform* delivery = station->DeliveryPoint())
            destination = delivery->Position();
    }
    if (platform::NavAgent* agent = creature->Agent()) {
        agent->SetStoppingDistance(0);
        agent->SetSpeed(kSpeed);
    }
}

// Falls back to the current destination when the station, the species data or a valid enclosure is
// lacking; the creature then jumps on the spot.
glm::vec3 CreatureGoToState::EnclosurePoint(const CreatureStateController& creature) const {
    const ICreatureStation* station = creature.MergingController();
    const IdleFramework::CreatureData* data = creature.CreatureData();
    if (!station || !data)
        return destination;
    const int index = station->GetEnclosureIndex(data->creatureType);
    const auto& enclosures = station->Enclosures();
    if (index < 0 || index >= static_cast<int>(enclosures.size()) || !enclosures[index])
        return destination;
    return enclosures[index]->GetTransform().Position();
}

void CreatureGoToState::JumpIn(CreatureStateController& creature) {
    destination = EnclosurePoint(creature);
    // The agent would otherwise go on steering the same transform that the tween moves.
    creature.ActivateNavigationAgent(false);
    // Set before the tween starts, so later updates neither steer the creature nor begin a second
    // jump.
    arrived = true;
    // The callback runs after this method has returned, so it holds a reference it can test
    // instead of a bare pointer to a creature that may be gone by then.
    platform::Ref<CreatureStateController> jumper(creature);
    platform::DOJump(GetTransform(), destination, 2.0f, 2, 1.0f)
        .SetLink(GetSceneObject())
        .OnComplete([jumper] {
            if (CreatureStateController* landed = jumper.Get()) {
                landed->isEnclosured = true;
                landed->ChangeState<CreatureEnclosureState>();
            }
        });
}

void CreatureGoToState::UpdateState() {
    CreatureStateController* creature = Character();
    if (!creature || arrived)
        return;
    if (creature->HasReached(destination, kArrivalDistance))
        JumpIn(*creature);
    else
        creature->SetDestination(destination);
}
