/*
 * Moves and turns a character with the object under it. A collider hit picks the platform and
 * records the character's pose in both world and platform space; each fixed step then compares the
 * two to find how far the platform has gone. With no platform, the last displacement is replayed
 * and fades out.
 */
#include "player/CharacterMoveWithPlatform.h"

#include <algorithm>

#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

using namespace platform;

namespace {

constexpr glm::vec3 kWorldUp{0, 1, 0};

// The shortest rotation turning one unit vector onto another.
glm::quat FromToRotation(glm::vec3 from, glm::vec3 to) {
    const float cosine = glm::dot(from, to);
    if (cosine > 0.999999f)
        return glm::quat(1, 0, 0, 0);
    // Opposite vectors have a zero cross product, so half a turn about any perpendicular axis is
    // used.
    if (cosine < -0.999999f) {
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), from);
        if (glm::dot(axis, axis) < 1e-6f)
            axis = glm::cross(glm::vec3(0, 0, 1), from);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 axis = glm::cross(from, to);
    // Normalising (1 + cosine, cross product) gives the half-angle form without trigonometry: from
    // x to y it is (1, 0, 0, 1), a 90 degree turn about z.
    return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

}  // namespace

void CharacterMoveWithPlatform::Start() {
    controller = GetComponent<CharacterController>();
}

void CharacterMoveWithPlatform::OnControllerColliderHit(const ControllerColliderHit& hit) {
    // An upward part of 0.41 means a surface about 66 degrees from level; steeper ones let go of
    // the platform.
    if (hit.normal.y <= kMinUpwardNormal || !hit.collider) {
        activePlatform = nullptr;
        return;
    }
    SceneObject& touched = hit.collider->GetSceneObject();
    // Touching the same platform again must not record anew, or its motion since the last step
    // would be lost.
    if (activePlatform.Get() != &touched) {
        activePlatform = &touched;
        RecordReferencePoints();
    }
}

void CharacterMoveWithPlatform::RecordReferencePoints() {
    const SceneObject* platform = activePlatform.Get();
    if (!platform)
        return;
    const Transform& own = GetTransform();
    const Transform& base = platform->GetTransform();
    activeGlobalPlatformPoint = own.Position();
    activeLocalPlatformPoint = base.InverseTransformPoint(activeGlobalPlatformPoint);
    activeGlobalPlatformRotation = own.Rotation();
    activeLocalPlatformRotation = glm::inverse(base.Rotation()) * activeGlobalPlatformRotation;
}

void CharacterMoveWithPlatform::FixedUpdate() {
    CharacterController* capsule = controller.Get();
    if (!capsule)
        return;
    if (const SceneObject* platform = activePlatform.Get()) {
        FollowPlatform(platform->GetTransform());
        return;
    }
    Coast();
}

void CharacterMoveWithPlatform::FollowPlatform(const Transform& platform) {
    // A displacement for one step, not a speed. It holds only the platform's motion, so the
    // character's own walking in between is not undone.
    moveDirection = platform.TransformPoint(activeLocalPlatformPoint) - activeGlobalPlatformPoint;
    if (glm::length(moveDirection) > kMinMove)
        controller->Move(moveDirection);
    // The move may have touched something that is not a platform and let go of this one.
    if (!activePlatform)
        return;

    Transform& own = GetTransform();
    glm::quat change =
        (platform.Rotation() * activeLocalPlatformRotation) * glm::inverse(activeGlobalPlatformRotation);
    // Only the platform's turn about the vertical carries over; a tilting platform must not tip the capsule.
    change = FromToRotation(change * kWorldUp, kWorldUp) * change;
    own.SetRotation(change * own.Rotation());
    own.SetEulerAngles(glm::vec3(0.0f, own.EulerAngles().y, 0.0f));
    RecordReferencePoints();
}

void CharacterMoveWithPlatform::Coast() {
    if (glm::length(moveDirection) <= kMinMove)
        return;
    // Each step keeps 1 - dt of the motion, 98% at a step of 0.02 s.
    moveDirection = glm::mix(moveDirection, glm::vec3(0.0f), std::clamp(Time::fixedDeltaTime(), 0.0f, 1.0f));
    controller->Move(moveDirection);
}
