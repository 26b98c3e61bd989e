#pragma once

#include <glm/glm.hpp>

#include "creatures/BaseCreatureState.h"

class CreatureCaptureController;

// Runs from the player, one flee point after another, for as long as the player's sight works on
// catching it.
class CreatureFleeingState : public BaseCreatureState {
public:
    static constexpr float kArrivalDistance = 0.4f;

    void Awake() override;
    void EnterState() override;
    void UpdateState() override;
    void ExitState() override;

private:
    glm::vec3 destination{0.0f};
    platform::Ref<CreatureCaptureController> captureController;
};
