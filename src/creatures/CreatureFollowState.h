#pragma once

#include <glm/glm.hpp>

#include "creatures/BaseCreatureState.h"

// A caught creature following the player in a queue: the n-th in the group stops 2.5 × n units away.
class CreatureFollowState : public BaseCreatureState {
public:
    static constexpr float kPlaceSpacing = 2.5f;

    void EnterState() override;
    void UpdateState() override;
    void ExitState() override;

    float QueuePosition() const { return queuePosition; }

private:
    glm::vec3 destination{0.0f};
    float queuePosition = 1;
};
