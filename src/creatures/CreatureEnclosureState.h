#pragma once

#include <glm/glm.hpp>

#include "creatures/BaseCreatureState.h"

// A creature inside a station's enclosure pen: it roams there until the station picks it for a merge.
class CreatureEnclosureState : public BaseCreatureState {
public:
    static constexpr int kEnclosureArea = 5;
    static constexpr float kAgentRadius = 0.1f;
    static constexpr float kFirstStep = 0.5f;
    static constexpr float kWanderDistance = 3.0f;
    static constexpr float kArrivalDistance = 1.0f;

    void Start() override;
    void EnterState() override;
    void UpdateState() override;

private:
    void MarkEnclosured();

    glm::vec3 destination{0.0f};
    float wanderTimer = 0;
    float timer = 0;
};
