/*
 * Passes shape, trigger and lifecycle changes of a collider on to the physics world that holds it.
 * Enabling joins the current world; disabling or destroying leaves it. While world_ is null the
 * setters only store their value. Shape setters write through EditShape first and call
 * ShapeChanged second, so the world is told once the new value is in place.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace platform {

Collider::~Collider() {
    // Normally OnDisable has taken it out already; nobody hears of a collider half torn down.
    if (world_)
        world_->Remove(*this, false);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger)
        return;
    isTrigger_ = trigger;
    if (world_)
        world_->FilterChanged(*this);
}

void Collider::SetCenter(glm::vec3 center) {
    EditShape().center = center;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    auto* body = GetComponent<Rigidbody>();
    // Equal handles mean that the body and the collider share one record in the world; a body that
    // does not carry this collider is not returned.
    return body && world_ && body->handle_ == handle_ ? body : nullptr;
}

void Collider::GetBounds(glm::vec3& min, glm::vec3& max) const {
    // Starts from an inverted box, which remains the answer outside a world.
    min = glm::vec3(1.0f);
    max = glm::vec3(-1.0f);
    if (world_)
        world_->GetBounds(*this, min, max);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}

void Collider::OnDisable() {
    if (world_)
        world_->Remove(*this);
}

void Collider::OnDestroy() {
    if (world_)
        world_->Remove(*this);
}

void Collider::ShapeChanged() {
    if (world_)
        world_->ShapeChanged(*this);
}

void BoxCollider::SetSize(glm::vec3 size) {
    EditShape().size = size;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    EditShape().radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    EditShape().radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    EditShape().height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    EditShape().direction = axis;
    ShapeChanged();
}

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    EditShape().mesh = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    EditShape().convex = convex;
    ShapeChanged();
}

}  // namespace platform
