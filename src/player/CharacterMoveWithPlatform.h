#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
template <typename T>
class FieldList;
class CharacterController;
}  // namespace platform

// Carries a character mover's capsule along with the moving platform it stands on, turning it with the
// platform's heading; after stepping off, the capsule keeps a fading share of the platform's motion.
class CharacterMoveWithPlatform : public platform::Component {
public:
    static constexpr float kMinUpwardNormal = 0.41f;
    static constexpr float kMinMove = 0.001f;

    static void Fields(platform::FieldList<CharacterMoveWithPlatform>& f);

    // The platform stood on (its object), or empty.
    platform::Ref<platform::SceneObject> activePlatform;

    glm::vec3 MoveDirection() const { return moveDirection; }

    void Start() override;
    void FixedUpdate() override;
    void OnControllerColliderHit(const platform::ControllerColliderHit& hit) override;

private:
    void RecordReferencePoints();
    void FollowPlatform(const platform::Transform& platform);
    void Coast();

    platform::Ref<platform::CharacterController> controller;
    glm::vec3 moveDirection{0.0f};
    glm::vec3 activeGlobalPlatformPoint{0.0f};
    glm::vec3 activeLocalPlatformPoint{0.0f};
    glm::quat activeGlobalPlatformRotation{1, 0, 0, 0};
    glm::quat activeLocalPlatformRotation{1, 0, 0, 0};
};
