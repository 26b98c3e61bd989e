#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "platform/engine/EngineService.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

class Collider;
class CharacterController;
class Rigidbody;
class SceneObject;

// The physics server of an engine: owns the Bullet world and every collider's body in it; the
// Collider, Rigidbody and CharacterController components are thin front-ends.
//
// One physics step: colliders whose placement, scale, layer or mesh changed are brought up to date;
// the world advances one fixed step; dynamic bodies write their placement back; trigger pairs are
// compared with the previous step's and OnTriggerEnter/Stay/Exit go out.
//
// Trigger rules: any pair of colliders where at least one is a trigger reports, rigid body or not,
// when the collision matrix lets their layers collide and they sit on different objects. A pair where
// neither object has a component overriding a trigger callback is not tracked at all (nothing would
// hear of it); a listener added later brings its object's pairs back from the next step. Pairs go out
// in ascending order of the colliders' registration, each first to the components of the
// earlier-registered collider's object, then to the other's; components being destroyed get nothing.
// A collider that is disabled, deactivated or destroyed while inside sends its leave at that moment.
//
// Queries see colliders where the last step (or SyncTransforms) placed them; a collider enabled since
// is found at once.
class PhysicsWorld final : public EngineService {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's physics world, added to it on first use.
    static PhysicsWorld& Get();

    void PhysicsStep(float fixedDeltaTime) override;

    glm::vec3 Gravity() const;
    void SetGravity(glm::vec3 gravity);
    // What QueryTriggerInteraction::UseGlobal means; true by default.
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // Brings every collider up to date with its object's placement now, instead of at the next step.
    void SyncTransforms();

    // First hit along the ray within maxDistance on the masked layers.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, RaycastHit& out);
    // Colliders overlapping the volume, at most capacity of them, in registration order; no allocation
    // once the world is warm. Returns how many were written.
    int OverlapSphereNonAlloc(glm::vec3 center, float radius, Collider** buffer, int capacity, int layerMask,
                              QueryTriggerInteraction triggers);
    int OverlapBoxNonAlloc(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, Collider** buffer,
                           int capacity, int layerMask, QueryTriggerInteraction triggers);

    int ColliderCount() const;

    // The Bullet side; opaque outside the physics folder.
    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    void Add(Collider& collider);
    // Without notify (a collider torn down without its OnDisable) the pairs are dropped silently.
    void Remove(Collider& collider, bool notify = true);
    void ShapeChanged(Collider& collider);
    void FilterChanged(Collider& collider);
    void BodiesChanged(SceneObject& object);
    void BodySettingsChanged(Rigidbody& body);
    void GetBounds(const Collider& collider, glm::vec3& min, glm::vec3& max) const;
    CollisionFlags Move(CharacterController& controller, glm::vec3 delta);

    // Rigid-body state of the collider record carrying the body.
    glm::vec3 Velocity(const Rigidbody& body) const;
    void SetVelocity(Rigidbody& body, glm::vec3 velocity);
    glm::vec3 AngularVelocity(const Rigidbody& body) const;
    void SetAngularVelocity(Rigidbody& body, glm::vec3 velocity);
    void AddForce(Rigidbody& body, glm::vec3 force, ForceMode mode);
    bool IsSleeping(const Rigidbody& body) const;
    void WakeUp(Rigidbody& body);

    std::unique_ptr<Impl> impl_;
    bool queriesHitTriggers_ = true;
};

}  // namespace platform
