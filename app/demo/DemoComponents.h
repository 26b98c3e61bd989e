#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace app {

// Circles its object around a centre at a steady angular speed.
class Orbiter : public platform::Component {
public:
    glm::vec3 centre{0.0f};
    float radius = 3.0f;
    float degreesPerSecond = 45.0f;
    float angle = 0.0f;

    void Update() override;
};

// Every interval, picks a random spot in a square and heads there; counts the legs walked.
class Wanderer : public platform::Component {
public:
    float interval = 1.0f;
    float halfExtent = 8.0f;
    float speed = 4.0f;
    int legsWalked = 0;

    void Start() override;
    void Update() override;

private:
    platform::Routine PickTargets();
    glm::vec3 target_{0.0f};
};

}  // namespace app
