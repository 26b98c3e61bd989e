/*
 * Front end of a rigid body: it holds the settings and passes motion to the physics world between
 * OnEnable and OnDisable. Each setter stores its value before SettingsChanged tells the world, so
 * a value set while disabled is simply kept. Velocities live in the world while world_ is set and
 * in the fields here otherwise.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

namespace platform {

Rigidbody::~Rigidbody() = default;

void Rigidbody::SetMass(float mass) {
    mass_ = mass;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    SettingsChanged();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = drag;
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    SettingsChanged();
}

glm::vec3 Rigidbody::Velocity() const {
    return world_ ? world_->Velocity(*this) : velocity_;
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    if (world_) {
        world_->SetVelocity(*this, velocity);
    } else {
        velocity_ = velocity;
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return world_ ? world_->AngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(glm::vec3 velocity) {
    if (world_) {
        world_->SetAngularVelocity(*this, velocity);
    } else {
        angularVelocity_ = velocity;
    }
}

// Without a world the force is dropped, not saved for the next OnEnable, unlike a velocity set at
// that time.
void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (world_)
        world_->AddForce(*this, force, mode);
}

bool Rigidbody::IsSleeping() const {
    return world_ && world_->IsSleeping(*this);
}

void Rigidbody::WakeUp() {
    if (world_)
        world_->WakeUp(*this);
}

void Rigidbody::OnEnable() {
    world_ = &PhysicsWorld::Get();
    world_->BodiesChanged(GetSceneObject());
}

void Rigidbody::OnDisable() {
    if (!world_)
        return;
    PhysicsWorld* world = world_;
    // world_ is cleared only after this call, so velocity calls on this body made during it still
    // reach the world and not the local fields.
    world->BodiesChanged(GetSceneObject());
    world_ = nullptr;
}

void Rigidbody::SettingsChanged() {
    if (world_)
        world_->BodySettingsChanged(*this);
}

}  // namespace platform
