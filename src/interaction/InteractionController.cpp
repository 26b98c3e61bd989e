#include "interaction/InteractionController.h"

#include "interaction/InteractionActor.h"
#include "platform/scene/Scene.h"

InteractionController& InteractionController::GetInstance(InteractionActor& actor) {
    InteractionController* served = this;
    if (allowMultiple) {
        platform::Ref<InteractionController>& instance = instances[&actor];
        if (!instance) {
            instance = &GetInstance();
            instance->instanceKey_ = &actor;
        }
        served = instance.Get();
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
    interactionState = InteractionState::Begin;
}

void InteractionController::EndInteraction() {
    if (interactionState != InteractionState::None)
        interactionState = InteractionState::End;
}

bool InteractionController::CanInteractWith(const InteractionActor&) const {
    return allowMultiple || !currentActor_;
}

bool InteractionController::IsInteractingWith(const InteractionActor& actor) const {
    if (allowMultiple) {
        auto found = instances.find(&actor);
        return found != instances.end() && found->second;
    }
    return currentActor_.Get() == &actor;
}

InteractionController& InteractionController::GetInstance() {
    auto& instance = static_cast<InteractionController&>(AddComponentOfSameType(GetSceneObject()));
    instance.main = this;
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
    interactionState = InteractionState::None;
    if (InteractionController* owner = main.Get()) {
        owner->instances.erase(instanceKey_);
        GetScene().Destroy(*this);
        return;
    }
    currentTrigger_ = nullptr;
    currentActor_ = nullptr;
}
