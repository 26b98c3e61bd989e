#pragma once

#include <glm/glm.hpp>

#include "shop/BaseCustomerState.h"

// Walking back to where customers come from, to vanish there with the creature bought.
class CustomerExitState : public BaseCustomerState {
public:
    void EnterState() override;
    void UpdateState() override;

private:
    glm::vec3 destination{0.0f};
};
