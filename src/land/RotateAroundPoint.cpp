#include "land/RotateAroundPoint.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <random>

#include "foundation/Extensions.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace {

glm::vec3 RandomInsideUnitSphere() {
    std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
    std::mt19937& random = IdleFramework::Extensions::rng();
    for (;;) {
        const glm::vec3 point(coordinate(random), coordinate(random), coordinate(random));
        if (glm::dot(point, point) <= 1.0f)
            return point;
    }
}

}  // namespace

void RotateAroundPoint::Start() {
    if (randomAxis)
        axis = RandomInsideUnitSphere();
    if (!pivot)
        pivot = &GetSceneObject();
}

void RotateAroundPoint::Update() {
    const float deltaTime = platform::Time::deltaTime();
    glm::vec3 around = axis;
    if (randomAxis)
        around *= std::sin(deltaTime);
    const float length = glm::length(around);
    const platform::SceneObject* centre = pivot.Get();
    if (length < 1e-6f || !centre)
        return;
    const glm::quat turn = glm::angleAxis(glm::radians(rotationSpeed * deltaTime), around / length);
    platform::Transform& transform = GetTransform();
    const glm::vec3 point = centre->GetTransform().Position();
    transform.SetPositionAndRotation(point + turn * (transform.Position() - point),
                                     turn * transform.Rotation());
}
