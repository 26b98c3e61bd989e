/*
 * Keeps a list of the admitted actors in the volume and derives inside from it. The physics events
 * only change that flag; Update compares it with the state last shown and calls UpdateState on a
 * difference.
 */
#include "interaction/TriggerHintController.h"

#include <algorithm>

#include "interaction/InteractionActor.h"
#include "interaction/InteractionTrigger.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

void TriggerHintController::OnValidate() {
    if (!trigger)
        trigger = GetSceneObject().GetComponentInParent<InteractionTrigger>(true);
}

// Without a trigger every actor counts.
bool TriggerHintController::Counts(const InteractionActor& actor) const {
    const InteractionTrigger* admitting = trigger.Get();
    return !admitting || admitting->CanInteractWith(actor);
}

void TriggerHintController::OnTriggerEnter(platform::Collider& other) {
    InteractionActor* actor = other.GetSceneObject().GetComponent<InteractionActor>();
    // Each actor is listed once, so a single erase on exit removes it.
    if (!actor || std::find(actors.begin(), actors.end(), actor) != actors.end() || !Counts(*actor))
        return;
    actors.emplace_back(actor);
    inside = true;
}

void TriggerHintController::OnTriggerExit(platform::Collider& other) {
    InteractionActor* actor = other.GetSceneObject().GetComponent<InteractionActor>();
    if (!actor)
        return;
    auto found = std::find(actors.begin(), actors.end(), actor);
    if (found == actors.end() || !Counts(*actor))
        return;
    actors.erase(found);
    // The hint stays until the last listed actor has left.
    if (actors.empty())
        inside = false;
}

void TriggerHintController::Update() {
    // An enter and exit between two updates cancel out and show nothing. Because _inside starts as
    // true, the first update with nobody inside still reports the hidden state.
    if (inside == _inside)
        return;
    _inside = inside;
    UpdateState(false);
}
