#pragma once

#include <vector>

#include "interaction/InteractionTypes.h"
#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

// Owns a trigger volume: starts and ends its controller's interaction as actors come and go, and
// queues actors while the controller is busy (the latest arrival is served first).
class InteractionTrigger : public platform::Component {
public:
    static void Fields(platform::FieldList<InteractionTrigger>& f);

    InteractionType interactionType = InteractionType::Default;
    InteractionActorType actorType = InteractionActorType::Player;
    platform::Ref<InteractionController> controller;

    InteractionActorType ActorType() const { return actorType; }
    bool CanInteractWith(const InteractionActor& actor) const;
    const std::vector<platform::Ref<InteractionActor>>& Queue() const { return queue; }

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    void Update() override;

protected:
    virtual void EnableInteraction(InteractionActor& actor);
    virtual void DisableInteraction(InteractionActor& actor);

private:
    std::vector<platform::Ref<InteractionActor>> queue;
};
