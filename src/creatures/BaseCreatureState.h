#pragma once

#include "foundation/State.h"
#include "platform/scene/Object.h"

class CreatureStateController;

// Base of the creature states: each finds the creature it drives on its own object.
class BaseCreatureState : public State {
public:
    void Awake() override;

protected:
    CreatureStateController* Character() const { return character.Get(); }

    platform::Ref<CreatureStateController> character;
};
