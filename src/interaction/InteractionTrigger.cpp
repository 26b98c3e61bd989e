/*
 * Turns physics enter and exit events into state changes on the controller. An admitted actor is
 * either served at once or put in the queue, and Update later takes at most one actor per call
 * from the back of it. Whether the controller is free is asked of the wired target, but state is
 * written to whatever GetInstance returns for that actor.
 */
#include "interaction/InteractionTrigger.h"

#include <algorithm>

#include "interaction/InteractionActor.h"
#include "interaction/InteractionController.h"
#include "platform/physics/Collider.h"

namespace {

InteractionActor* ActorOf(platform::Collider& collider) {
    return collider.GetSceneObject().GetComponent<InteractionActor>();
}

}  // namespace

// Checks only whether the actor suits both this trigger and its controller, and is false without a
// controller. Whether the controller is free is a separate question, put to the target itself.
bool InteractionTrigger::CanInteractWith(const InteractionActor& actor) const {
    const InteractionController* target = controller.Get();
    return actor.CanInteractWith(*this) && target && actor.CanInteractWith(*target);
}

void InteractionTrigger::OnTriggerEnter(platform::Collider& other) {
    InteractionController* target = controller.Get();
    if (!target)
        return;
    InteractionActor* actor = ActorOf(other);
    if (!actor || !CanInteractWith(*actor))
        return;
    if (target->CanInteractWith(*actor)) {
        EnableInteraction(*actor);
    } else if (target->currentActor() != actor) {
        // The controller is taken. The actor it already serves is left out, or it would wait
        // behind itself.
        queue.emplace_back(actor);
    }
}

void InteractionTrigger::OnTriggerExit(platform::Collider& other) {
    InteractionController* target = controller.Get();
    if (!target)
        return;
    InteractionActor* actor = ActorOf(other);
    if (!actor)
        return;
    if (target->IsInteractingWith(*actor)) {
        DisableInteraction(*actor);
        return;
    }
    auto queued = std::find(queue.begin(), queue.end(), actor);
    if (queued != queue.end())
        queue.erase(queued);
}

void InteractionTrigger::Update() {
    InteractionController* target = controller.Get();
    // Actors destroyed while waiting drop out of the line.
    std::erase_if(queue, [](const auto& actor) { return !actor; });
    if (!target || queue.empty())
        return;
    InteractionActor* latest = queue.back().Get();
    if (!target->CanInteractWith(*latest))
        return;
    // Taken out before enabling, so an actor that is refused there is not tried again on the next
    // frame.
    queue.pop_back();
    EnableInteraction(*latest);
}

void InteractionTrigger::EnableInteraction(InteractionActor& actor) {
    InteractionController& instance = controller->GetInstance(actor);
    instance.SetCurrentTrigger(this);
    // An interaction already under way keeps its state and is not sent back to Begin.
    if (instance.interactionState != InteractionState::None)
        return;
    if (!instance.IsInteractable()) {
        instance.OnInteractionFailed();
        // A refused actor must not keep the station: others could never be served, nor it on return.
        instance.ReleaseActor();
        return;
    }
    instance.interactionState = InteractionState::Begin;
}

void InteractionTrigger::DisableInteraction(InteractionActor& actor) {
    InteractionController& instance = controller->GetInstance(actor);
    // From None there is nothing to end, so a late exit leaves an idle controller alone.
    if (instance.interactionState != InteractionState::None)
        instance.interactionState = InteractionState::End;
}
