#pragma once

#include <glm/glm.hpp>

#include "creatures/BaseCreatureState.h"

class CreatureCaptureController;
namespace IdleFramework {
class CreatureData;
}

// A wild creature strolling between random points near it, pausing at each; it starts to flee as
// soon as the player's sight works on catching it.
class CreatureWanderState : public BaseCreatureState {
public:
    static constexpr float kWanderDistance = 3.0f;
    static constexpr float kArrivalDistance = 0.4f;

    void Awake() override;
    void EnterState() override;
    void UpdateState() override;

private:
    void PickNewTarget();

    glm::vec3 destination{0.0f};
    platform::Ref<CreatureCaptureController> captureController;
    IdleFramework::CreatureData* creatureData = nullptr;
    float wanderTimer = 0;
    float timer = 0;
    float limitTimer = 0;
};
