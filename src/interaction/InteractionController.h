#pragma once

#include <vector>

#include "interaction/InteractionTypes.h"
#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

// One interaction between an actor and a station, run as a six-state machine, one state step per
// frame. Stations override the hooks; with allowMultiple every actor gets its own instance.
class InteractionController : public platform::Component {
public:
    static void Fields(platform::FieldList<InteractionController>& f);

    InteractionType interactionType = InteractionType::Default;
    InteractionActorType actorType = InteractionActorType::Player;
    bool interactable = true;
    bool allowMultiple = false;

    InteractionTrigger* currentTrigger() const;
    void SetCurrentTrigger(InteractionTrigger* trigger);
    InteractionActor* currentActor() const;
    void SetCurrentActor(InteractionActor* actor);
    InteractionActorType ActorType() const { return actorType; }
    InteractionType GetInteractionType() const { return interactionType; }
    bool IsInteracting() const { return interactionState != InteractionState::None; }
    // The controller that created this per-actor instance, or null on a main controller.
    InteractionController* Main() const { return main.Get(); }
    // The per-actor instance serving this actor, or null.
    InteractionController* InstanceFor(const InteractionActor& actor) const;
    int InstanceCount() const { return static_cast<int>(instances.size()); }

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
    // Keyed by the actor's id rather than its address, so an actor destroyed mid-interaction can
    // neither be confused with a newcomer at the same address nor keep its entry forever.
    struct Instance {
        platform::ObjectId actor;
        platform::Ref<InteractionController> controller;
    };
    std::vector<Instance>::iterator FindInstance(platform::ObjectId actor);
    std::vector<Instance>::const_iterator FindInstance(platform::ObjectId actor) const;
    // Lets go of the actor: a main controller forgets it, a per-actor instance leaves its main and goes.
    void ReleaseActor();

    platform::Ref<InteractionTrigger> currentTrigger_;
    platform::Ref<InteractionActor> currentActor_;
    std::vector<Instance> instances;
    platform::Ref<InteractionController> main;
    bool isInstance_ = false;
    platform::ObjectId instanceActor_;  // the actor this per-actor instance was made for
};
