#pragma once

#include "foundation/State.h"
#include "platform/scene/Object.h"

class CustomerStateController;

// Base of the customer states: each finds the customer it drives on its own object.
class BaseCustomerState : public State {
public:
    void Awake() override;

protected:
    CustomerStateController* Character() const { return character.Get(); }
    platform::Ref<CustomerStateController> character;
};
