/*
 * Moves and turns an object about a pivot by a small angle each frame, around a fixed axis or one
 * drawn at Start.
 */
#include "land/RotateAroundPoint.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <random>

#include "foundation/Extensions.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

void RotateAroundPoint::Start() {
    if (randomAxis)
        axis = IdleFramework::Extensions::InsideUnitSphere();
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
    // A zero axis cannot be normalised. With randomAxis this also covers a frame time of 0.
    if (length < 1e-6f || !centre)
        return;
    // At 50 degrees per second, a frame of 0.02 s turns 1 degree.
    const glm::quat turn = glm::angleAxis(glm::radians(rotationSpeed * deltaTime), around / length);
    platform::Transform& transform = GetTransform();
    const glm::vec3 point = centre->GetTransform().Position();
    // If the pivot is the object itself, the offset is zero and it spins in place.
    transform.SetPositionAndRotation(point + turn * (transform.Position() - point),
                                     turn * transform.Rotation());
}
