#pragma once

#include <glm/glm.hpp>

#include "creatures/BaseCreatureState.h"

// A bought creature following its customer to the cashier and out.
class CreatureFollowCustomerState : public BaseCreatureState {
public:
    static constexpr float kMaxSpeed = 5.0f;
    static constexpr float kFollowDistance = 2.5f;

    void EnterState() override;
    void UpdateState() override;

private:
    glm::vec3 destination{0.0f};
};
