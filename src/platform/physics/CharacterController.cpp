/*
 * Holds a character's capsule shape and passes its moves to the physics world, which resolves
 * them.
 */
#include "platform/physics/CharacterController.h"

#include "platform/physics/PhysicsWorld.h"

namespace platform {

CharacterController::CharacterController() : Collider(ColliderShape::Kind::Capsule) {
    EditShape().center = glm::vec3(0.0f);
    EditShape().radius = 0.5f;
    EditShape().height = 2.0f;
    EditShape().direction = 1;
}

void CharacterController::SetRadius(float radius) {
    EditShape().radius = radius;
    // Comes after the edit, so anything it triggers reads the new radius.
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    EditShape().height = height;
    ShapeChanged();
}

CollisionFlags CharacterController::Move(glm::vec3 delta) {
    if (!World()) {
        // A disabled mover does not move, as in other engines.
        flags_ = CollisionFlags::None;
        // Cleared along with the flags, so Velocity and IsGrounded stop reporting an earlier move.
        velocity_ = glm::vec3(0.0f);
        return flags_;
    }
    return World()->Move(*this, delta);
}

}  // namespace platform
