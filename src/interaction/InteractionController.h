#pragma once

#include <map>

#include "interaction/InteractionTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

// One interaction between an actor and a station, run as a six-state machine, one state step per
// frame. Stations override the hooks; with allowMultiple every actor gets its own instance.
class InteractionController : public platform::Component {
public:
    InteractionType interactionType = InteractionType::Default;
    InteractionActorType actorType = InteractionActorType::Player;
    bool interactable = true;
    bool allowMultiple = false;

    InteractionTrigger* currentTrigger() const { return currentTrigger_.Get(); }
    void SetCurrentTrigger(InteractionTrigger* trigger) { currentTrigger_ = trigger; }
    InteractionActor* currentActor() const { return currentActor_.Get(); }
    void SetCurrentActor(InteractionActor* actor) { currentActor_ = actor; }
    InteractionActorType ActorType() const { return actorType; }
    InteractionType GetInteractionType() const { return interactionType; }
    bool IsInteracting() const { return interactionState != InteractionState::None; }
    InteractionController* Main() const { return main.Get(); }

    // The controller that serves this actor (an own instance with allowMultiple); sets its actor.
    InteractionController& GetInstance(InteractionActor& actor);
    void Interact();
    void EndInteraction();

    virtual bool IsInteractable() const { return interactable; }
    virtual bool CanInteractWith(const InteractionActor& actor) const;
    virtual bool IsInteractingWith(const InteractionActor& actor) const;

    void Update() override { StateStep(); }

protected:
    friend class InteractionTrigger;

    // A fresh component of the same concrete class on the same object, serving one actor.
    virtual InteractionController& GetInstance();
    // Runs the handler of the current state; stations with extra per-frame work call it first.
    virtual void StateStep();
    virtual void OnInteractionFailed() {}
    virtual void OnInteractionBegin() { interactionState = InteractionState::TransitionIn; }
    virtual void OnInteractionTransitionIn() { interactionState = InteractionState::Interacting; }
    virtual void OnInteraction() {}
    virtual void OnInteractionTransitionOut() { interactionState = InteractionState::End; }
    virtual void OnInteractionEnd();

    InteractionState interactionState = InteractionState::None;

private:
    platform::Ref<InteractionTrigger> currentTrigger_;
    platform::Ref<InteractionActor> currentActor_;
    std::map<const InteractionActor*, platform::Ref<InteractionController>> instances;
    platform::Ref<InteractionController> main;
    const InteractionActor* instanceKey_ = nullptr;  // this instance's key in main's instances
};
