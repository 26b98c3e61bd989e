/*
 * Describes the settings of the physics components by name and registers the component types, so
 * that they can be created and filled from data. Each Fields function pairs a name with a getter
 * and a setter of its class. Collider types pull in the shared collider fields through Inherit and
 * add their own. RegisterPhysicsComponents then enters the concrete types in the global registry.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/FieldList.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

// Settings go through the setters, so a collider or body already in the world picks up the change.
void Collider::Fields(FieldList<Collider>& f) {
    f.Property("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger);
    f.Property("center", &Collider::Center, &Collider::SetCenter);
}

void BoxCollider::Fields(FieldList<BoxCollider>& f) {
    // Brings in isTrigger and center, so only the box's own field is added here.
    f.Inherit<Collider>();
    f.Property("size", &BoxCollider::Size, &BoxCollider::SetSize);
}

void SphereCollider::Fields(FieldList<SphereCollider>& f) {
    f.Inherit<Collider>();
    f.Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius);
}

void CapsuleCollider::Fields(FieldList<CapsuleCollider>& f) {
    f.Inherit<Collider>();
    // These setters announce a shape change one by one, so loading all of them into a collider
    // already in the world notifies it several times; before it is enabled they only store values.
    f.Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius);
    f.Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight);
    f.Property("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection);
}

// The shape comes from code (a run-time mesh); a file gives the trigger switch and the hull choice.
void MeshCollider::Fields(FieldList<MeshCollider>& f) {
    f.Inherit<Collider>();
    f.Property("convex", &MeshCollider::Convex, &MeshCollider::SetConvex);
}

void Rigidbody::Fields(FieldList<Rigidbody>& f) {
    f.Property("mass", &Rigidbody::Mass, &Rigidbody::SetMass);
    f.Property("useGravity", &Rigidbody::UseGravity, &Rigidbody::SetUseGravity);
    f.Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetIsKinematic);
    f.Property("freezeRotation", &Rigidbody::FreezeRotation, &Rigidbody::SetFreezeRotation);
    f.Property("drag", &Rigidbody::Drag, &Rigidbody::SetDrag);
    f.Property("angularDrag", &Rigidbody::AngularDrag, &Rigidbody::SetAngularDrag);
}

// The mover is always solid, so it takes the collider's centre but not its trigger switch.
void CharacterController::Fields(FieldList<CharacterController>& f) {
    // Listed by hand, because Inherit<Collider> would bring isTrigger along.
    f.Property("center", &CharacterController::Center, &CharacterController::SetCenter);
    f.Property("radius", &CharacterController::Radius, &CharacterController::SetRadius);
    f.Property("height", &CharacterController::Height, &CharacterController::SetHeight);
    f.Property("slopeLimit", &CharacterController::SlopeLimit, &CharacterController::SetSlopeLimit);
    f.Property("stepOffset", &CharacterController::StepOffset, &CharacterController::SetStepOffset);
    f.Property("skinWidth", &CharacterController::SkinWidth, &CharacterController::SetSkinWidth);
    f.Property("minMoveDistance", &CharacterController::MinMoveDistance,
               &CharacterController::SetMinMoveDistance);
}

// Has to run before a physics component is looked up by name in the registry.
void RegisterPhysicsComponents() {
    auto& registry = ComponentRegistry::Global();
    // The text is the key of the type and does not follow a rename of the class; changing it
    // breaks data that uses the old name. Collider itself is left out, as its protected
    // constructor allows only subclasses to be created.
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<MeshCollider>("MeshCollider");
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<CharacterController>("CharacterController");
}

}  // namespace platform
