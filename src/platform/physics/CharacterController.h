#pragma once

#include <glm/glm.hpp>

#include "platform/assets/AssetsFwd.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

// The character mover: an upright capsule that moves only when told to, sliding along what it hits,
// stepping up low edges and refusing slopes steeper than its limit. It blocks and pushes rigid bodies,
// sets off triggers, and is hit by queries like any collider. Touches during a Move are sent as
// OnControllerColliderHit to the components of its object, one per touched collider, after the move.
class CharacterController : public Collider {
public:
    CharacterController();

    static void Fields(FieldList<CharacterController>& f);

    float Radius() const { return Shape().radius; }
    void SetRadius(float radius);
    float Height() const { return Shape().height; }
    void SetHeight(float height);
    float SlopeLimit() const { return slopeLimit_; }  // degrees
    void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    float StepOffset() const { return stepOffset_; }
    void SetStepOffset(float offset) { stepOffset_ = offset; }
    // Gap kept between the capsule and what it touches.
    float SkinWidth() const { return skinWidth_; }
    void SetSkinWidth(float width) { skinWidth_ = width; }
    // Moves shorter than this are not carried out.
    float MinMoveDistance() const { return minMoveDistance_; }
    void SetMinMoveDistance(float distance) { minMoveDistance_ = distance; }

    // Moves by delta (world space) with collision; the object's placement follows at once.
    CollisionFlags Move(glm::vec3 delta);
    CollisionFlags Flags() const { return flags_; }
    // The last move touched something below.
    bool IsGrounded() const { return HasFlag(flags_, CollisionFlags::Below); }
    // Distance actually travelled by the last move over the frame time.
    glm::vec3 Velocity() const { return velocity_; }

private:
    friend class PhysicsWorld;

    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    float minMoveDistance_ = 0.001f;
    CollisionFlags flags_ = CollisionFlags::None;
    glm::vec3 velocity_{0.0f};
};

}  // namespace platform
