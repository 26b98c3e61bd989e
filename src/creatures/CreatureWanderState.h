#pragma once

#include <glm/glm.hpp>

#include "creatures/BaseCreatureState.h"

class CreatureCaptureController;
class CreatureStateController;
namespace IdleFramework {
class CreatureData;
}

// A wild creature strolling between random points near it, pausing at each; it starts to flee as
// soon as the player's sight works on catching it. One that finds itself on a raised floor off the
// ground (a station was bought where it stood, and the mesh set it on the new pen) hops down.
class CreatureWanderState : public BaseCreatureState {
public:
    static constexpr float kWanderDistance = 3.0f;
    static constexpr float kArrivalDistance = 0.4f;

    void Awake() override;
    void EnterState() override;
    void UpdateState() override;

private:
    void PickNewTarget();
    bool HopDownIfStranded(CreatureStateController& creature);

    glm::vec3 destination{0.0f};
    platform::Ref<CreatureCaptureController> captureController;
    IdleFramework::CreatureData* creatureData = nullptr;
    float wanderTimer = 0;
    float timer = 0;
    float limitTimer = 0;
    bool hopping = false;
};
