/*
 * Runs an interaction from start to release and decides which controller object serves an actor.
 * GetInstance picks the serving controller, Interact starts it, and Update then runs one state
 * handler per frame: Begin, TransitionIn, Interacting until something ends it, and End. With
 * allowMultiple the main controller keeps a list of per-actor instances, and each instance takes
 * itself off that list when it ends. Otherwise the main controller serves one actor directly.
 */
#include "interaction/InteractionController.h"

#include <algorithm>

#include "interaction/InteractionActor.h"
#include "interaction/InteractionTrigger.h"
#include "platform/scene/Scene.h"

InteractionTrigger* InteractionController::currentTrigger() const {
    return currentTrigger_.Get();
}

void InteractionController::SetCurrentTrigger(InteractionTrigger* trigger) {
    currentTrigger_ = trigger;
}

InteractionActor* InteractionController::currentActor() const {
    return currentActor_.Get();
}

void InteractionController::SetCurrentActor(InteractionActor* actor) {
    currentActor_ = actor;
}

std::vector<InteractionController::Instance>::iterator InteractionController::FindInstance(
    platform::ObjectId actor) {
    return std::find_if(instances.begin(), instances.end(),
                        [actor](const Instance& instance) { return instance.actor == actor; });
}

std::vector<InteractionController::Instance>::const_iterator InteractionController::FindInstance(
    platform::ObjectId actor) const {
    return std::find_if(instances.begin(), instances.end(),
                        [actor](const Instance& instance) { return instance.actor == actor; });
}

InteractionController* InteractionController::InstanceFor(const InteractionActor& actor) const {
    auto found = FindInstance(actor.Id());
    return found == instances.end() ? nullptr : found->controller.Get();
}

InteractionController& InteractionController::GetInstance(InteractionActor& actor) {
    InteractionController* served = this;
    if (allowMultiple) {
        // An actor already served keeps its instance, so a repeated call makes no second one.
        served = InstanceFor(actor);
        if (!served) {
            // An entry whose instance was destroyed from outside is replaced.
            std::erase_if(instances, [&](const Instance& instance) { return instance.actor == actor.Id(); });
            served = &GetInstance();
            // ReleaseActor finds the list entry by this id, which stays usable even if the actor
            // is destroyed meanwhile.
            served->instanceActor_ = actor.Id();
            instances.push_back({actor.Id(), served});
        }
    }
    served->SetCurrentActor(&actor);
    return *served;
}

void InteractionController::Interact() {
    if (interactionState != InteractionState::None)
        return;
    if (!IsInteractable()) {
        OnInteractionFailed();
        return;
    }
    // Only marks the start; OnInteractionBegin runs in the next state step.
    interactionState = InteractionState::Begin;
}

void InteractionController::EndInteraction() {
    // Jumps to End from any running state, passing over TransitionOut.
    if (interactionState != InteractionState::None)
        interactionState = InteractionState::End;
}

bool InteractionController::CanInteractWith(const InteractionActor&) const {
    // A single-actor controller refuses everyone while it holds an actor, including that same
    // actor.
    return allowMultiple || !currentActor_;
}

bool InteractionController::IsInteractingWith(const InteractionActor& actor) const {
    if (allowMultiple)
        return FindInstance(actor.Id()) != instances.end();
    return currentActor_.Get() == &actor;
}

InteractionController& InteractionController::GetInstance() {
    // The cast holds because the new component has this object's concrete class.
    auto& instance = static_cast<InteractionController&>(AddComponentOfSameType(GetSceneObject()));
    instance.main = this;
    // Kept apart from main, so an instance whose main is gone still destroys itself in
    // ReleaseActor.
    instance.isInstance_ = true;
    return instance;
}

void InteractionController::StateStep() {
    switch (interactionState) {
        case InteractionState::None:
            break;
        case InteractionState::Begin:
            OnInteractionBegin();
            break;
        case InteractionState::TransitionIn:
            OnInteractionTransitionIn();
            break;
        case InteractionState::Interacting:
            OnInteraction();
            break;
        case InteractionState::TransitionOut:
            OnInteractionTransitionOut();
            break;
        case InteractionState::End:
            OnInteractionEnd();
            break;
    }
}

void InteractionController::OnInteractionEnd() {
    // The state is cleared first, since ReleaseActor may destroy this component.
    interactionState = InteractionState::None;
    ReleaseActor();
}

void InteractionController::ReleaseActor() {
    if (isInstance_) {
        if (InteractionController* owner = main.Get()) {
            const platform::ObjectId actor = instanceActor_;
            // With the entry gone, InstanceCount no longer includes this instance and a returning
            // actor gets a new one.
            std::erase_if(owner->instances,
                          [actor](const Instance& instance) { return instance.actor == actor; });
        }
        GetScene().Destroy(*this);
        return;
    }
    currentTrigger_ = nullptr;
    currentActor_ = nullptr;
}
