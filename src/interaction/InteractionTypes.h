#pragma once

#include <array>
#include <cstdint>

#include "foundation/Flags.h"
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

FLAGS_ENUM_OPERATORS(InteractionActorType)
constexpr std::array<InteractionActorType, 4> FlagMembers(InteractionActorType) {
    return {InteractionActorType::None, InteractionActorType::Player, InteractionActorType::FOV,
            InteractionActorType::Customer};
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
