#pragma once

#include <glm/glm.hpp>

#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"

namespace platform {

class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Makes its object a simulated body. It moves with the shape of the first enabled collider on the
// same object (a solid one before a trigger; never the character mover); further colliders on the
// object follow the object's placement. Dynamic bodies write their placement back to the object
// after each physics step; kinematic ones follow the object's placement and push dynamic bodies.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    static void Fields(FieldList<Rigidbody>& f);

    float Mass() const { return mass_; }
    void SetMass(float mass);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // Linear and angular damping per second.
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    // Exactly zero once the body has come to rest and sleeps.
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 velocity);
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    void SettingsChanged();

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    // Kept while no collider carries the body, and handed over when one does.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    PhysicsWorld* world_ = nullptr;
    PoolHandle handle_;  // record of the collider carrying this body
};

}  // namespace platform
