#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "shop/BaseCustomerState.h"

// A visitor walking between the special station's visiting points, stopping at each a little while,
// until a pick ends the visit and the visitor goes to pay its fee.
class CustomerVisitingState : public BaseCustomerState {
public:
    float rotationSpeed = 10;

    void UpdateState() override;
    void ExitState() override;

private:
    void Linger(CustomerStateController& customer);

    glm::quat lookRotation{1, 0, 0, 0};
    glm::vec3 direction{0.0f};
    // Zero at first, so the visitor moves on at once from the first point it reaches.
    float wanderTimer = 0;
    float timer = 0;
};
