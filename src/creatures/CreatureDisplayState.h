#pragma once

#include <glm/glm.hpp>

#include "creatures/BaseCreatureState.h"

// A hatched hybrid roaming the station's display pen until a customer buys it.
class CreatureDisplayState : public BaseCreatureState {
public:
    static constexpr int kDisplayArea = 3;
    static constexpr float kWanderDistance = 3.0f;
    static constexpr float kArrivalDistance = 0.4f;

    void Start() override;
    void UpdateState() override;

private:
    glm::vec3 destination{0.0f};
    float wanderTimer = 0;
    float timer = 0;
};
