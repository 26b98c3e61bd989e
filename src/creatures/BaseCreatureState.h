#pragma once

#include <glm/glm.hpp>

#include "foundation/State.h"
#include "platform/scene/Object.h"

class CreatureStateController;

// Base of the creature states: each finds the creature it drives on its own object.
class BaseCreatureState : public State {
public:
    void Awake() override;

protected:
    CreatureStateController* Character() const { return character.Get(); }
    // Keeps the creature walking to destination; false once it is within arrivalDistance.
    static bool WalkUntilReached(CreatureStateController& creature, glm::vec3 destination,
                                 float arrivalDistance);
    // How long the creature idles before it picks its next wander point (0 without data).
    float DrawWanderTime() const;

    platform::Ref<CreatureStateController> character;
};
