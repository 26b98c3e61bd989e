#pragma once

#include "interaction/InteractionTypes.h"
#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"

// Marks a character (the player, a customer, the player's sight volume) as able to interact.
class InteractionActor : public platform::Component {
public:
    static void Fields(platform::FieldList<InteractionActor>& f);

    bool canInteract = true;
    InteractionActorType actorType = InteractionActorType::None;

    virtual bool CanInteract() const { return true; }
    virtual bool CanInteractWith(const InteractionTrigger& trigger) const;
    virtual bool CanInteractWith(const InteractionController& controller) const;
    // True when this actor has every role of the requirement (a None requirement admits everyone).
    virtual bool CanInteractWith(InteractionActorType required) const { return HasFlag(actorType, required); }
};
