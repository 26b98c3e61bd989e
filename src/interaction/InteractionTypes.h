#pragma once

#include <cstdint>

#include "platform/events/Event.h"

enum class InteractionState : int32_t {
    None = 0,
    Begin = 1,
    TransitionIn = 2,
    Interacting = 3,
    TransitionOut = 4,
    End = 5
};

// Roles of an actor; a requirement is a set of roles the actor must all have. Bit value 1 is unused.
enum class InteractionActorType : int32_t { None = 0, Player = 2, FOV = 4, Customer = 8 };

constexpr InteractionActorType operator|(InteractionActorType a, InteractionActorType b) {
    return static_cast<InteractionActorType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr InteractionActorType operator&(InteractionActorType a, InteractionActorType b) {
    return static_cast<InteractionActorType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr InteractionActorType operator~(InteractionActorType a) {
    return static_cast<InteractionActorType>(~static_cast<int32_t>(a));
}

enum class InteractionType : int32_t { None = 0, Default = 1 };

class InteractionActor;
class InteractionController;
class InteractionTrigger;

// Exposed for wiring; the interaction system itself neither builds nor stores one.
struct Interaction {
    Interaction(InteractionController* byController, InteractionTrigger* inTrigger, InteractionActor* ofActor)
        : controller(byController), trigger(inTrigger), actor(ofActor) {}
    InteractionController* controller;
    InteractionTrigger* trigger;
    InteractionActor* actor;
};

using InteractionEvent = platform::Event<InteractionController*, InteractionState>;
