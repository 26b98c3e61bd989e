/*
 * Moves scenery by frame time: one component adds a small turn to its current rotation at each
 * update, the other works out a bob from the pose it stored at start.
 */
#include "platform/assets/BuiltinComponents.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace platform {

void Spinner::Update() {
    const float length = glm::length(axis);
    // A near-zero axis gives no direction to divide out, so the object stays still.
    if (length < 1e-6f)
        return;
    const glm::quat step = glm::angleAxis(glm::radians(degreesPerSecond * Time::deltaTime()), axis / length);
    GetTransform().SetLocalRotation(glm::normalize(GetTransform().LocalRotation() * step));
}

void Hover::Start() {
    start_ = GetTransform().LocalPosition();
    rotation_ = GetTransform().Rotation();
}

void Hover::LateUpdate() {
    seconds_ += Time::deltaTime();
    // Taken from total time, so errors do not build up: with the defaults, 0.25 s gives a lift of
    // 0.3.
    const float lift = height * std::sin(glm::two_pi<float>() * cyclesPerSecond * seconds_);
    GetTransform().SetLocalPosition(start_ + glm::vec3(0, lift, 0));
    GetTransform().SetRotation(rotation_);
}

void RegisterBuiltinComponents() {
    ComponentRegistry::Global().Register<Spinner>("Spinner");
    ComponentRegistry::Global().Register<Hover>("Hover");
}

}  // namespace platform
