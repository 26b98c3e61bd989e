#pragma once

#include <glm/glm.hpp>

#include "creatures/BaseCreatureState.h"

// A creature a station took from the group: it walks to the station's delivery point and jumps into
// the enclosure of its species.
class CreatureGoToState : public BaseCreatureState {
public:
    static constexpr float kSpeed = 7.0f;
    static constexpr float kArrivalDistance = 1.0f;

    void EnterState() override;
    void UpdateState() override;

    bool Arrived() const { return arrived; }

    // Where it walks; without a station, the place set from outside (the entry controller's enclosure).
    glm::vec3 destination{0.0f};

private:
    glm::vec3 EnclosurePoint(const CreatureStateController& creature) const;
    void JumpIn(CreatureStateController& creature);

    bool arrived = false;
};
