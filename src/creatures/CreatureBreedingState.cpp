/*
 * Takes the creature off navigation on entry and moves it with tweens instead. Updates poll the
 * station until its partners are enclosured, then start a single run to the centre. Completion of
 * that run sets isReadyForBreeding, the signal that the creature has arrived.
 */
#include "creatures/CreatureBreedingState.h"

#include "creatures/CreatureStateController.h"
#include "creatures/CreatureStation.h"
#include "platform/tween/Tweens.h"

void CreatureBreedingState::EnterState() {
    if (!character)
        BaseCreatureState::Awake();
    CreatureStateController* creature = Character();
    if (!creature)
        return;
    creature->ActivateNavigationAgent(false);
    const platform::Component* station = creature->MergingControllerComponent();
    if (!station)
        return;
    glm::vec3 centre = station->GetTransform().Position();
    // The target takes the creature's own height, so it turns without tilting up or down.
    centre.y = GetTransform().Position().y;
    platform::DOLookAt(GetTransform(), centre, kTurnSeconds, platform::AxisConstraint::Z, {0, 1, 0})
        .SetLink(GetSceneObject());
}

bool CreatureBreedingState::AllPartnersEnclosured(const ICreatureStation& station) const {
    // Empty references are skipped, and a station with no partners listed counts as ready.
    for (const auto& partner : station.BreedingCreatures()) {
        if (partner && !partner->isEnclosured)
            return false;
    }
    return true;
}

void CreatureBreedingState::UpdateState() {
    CreatureStateController* creature = Character();
    if (!creature || isTravelling)
        return;
    const ICreatureStation* station = creature->MergingController();
    if (!station || !AllPartnersEnclosured(*station))
        return;
    // Set before the tween starts, so later updates cannot start a second run.
    isTravelling = true;
    creature->ActivateVFX(true);
    const glm::vec3 centre = creature->MergingControllerComponent()->GetTransform().Position();
    // The callback runs after the travel time, when the creature may be gone, so it holds a
    // reference that it can test.
    platform::Ref<CreatureStateController> runner(creature);
    platform::DOMove(GetTransform(), {centre.x, kCentreHeight, centre.z}, kTravelSeconds)
        .SetLink(GetSceneObject())
        .OnComplete([runner] {
            if (CreatureStateController* arrived = runner.Get()) {
                arrived->ActivateVFX(false);
                arrived->isReadyForBreeding = true;
            }
        });
}
