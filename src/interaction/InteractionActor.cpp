/*
 * Answers for a trigger or a controller by passing its required actorType to the one role check
 * they share.
 */
#include "interaction/InteractionActor.h"

#include "interaction/InteractionController.h"
#include "interaction/InteractionTrigger.h"

bool InteractionActor::CanInteractWith(const InteractionTrigger& trigger) const {
    return CanInteractWith(trigger.actorType);
}

bool InteractionActor::CanInteractWith(const InteractionController& controller) const {
    return CanInteractWith(controller.actorType);
}
