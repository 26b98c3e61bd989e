/*
 * Holds a body at a set distance from a connected object. Each physics step first moves the body
 * onto the sphere of that radius, then keeps only the part of its motion that runs along the
 * sphere, damped.
 */
#include "creatures/DistanceJoint3D.h"

#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

void DistanceJoint3D::Awake() {
    body = GetComponent<platform::Rigidbody>();
}

void DistanceJoint3D::Start() {
    if (DetermineDistanceOnStart && ConnectedBody)
        Distance = glm::distance(GetTransform().Position(), ConnectedBody->GetTransform().Position());
}

void DistanceJoint3D::FixedUpdate() {
    platform::Rigidbody* rigid = body.Get();
    const platform::SceneObject* connected = ConnectedBody.Get();
    if (!rigid || !connected)
        return;
    platform::Transform& transform = GetTransform();
    const glm::vec3 connection = transform.Position() - connected->GetTransform().Position();
    const float length = glm::length(connection);
    // Coinciding points give no direction, and dividing by the length would fail.
    if (length < 1e-6f)
        return;
    const glm::vec3 along = connection / length;
    // With Distance 2 and a length of 3, the body moves 1 unit towards the connected point.
    transform.SetPosition(transform.Position() + along * (Distance - length));
    const glm::vec3 v = connection + rigid->Velocity() + platform::Physics::Gravity() * Spring;
    // Removing the part along the link also cancels connection, which lies entirely on it.
    const glm::vec3 sideways = v - along * glm::dot(v, along);
    // A Damper of 5 and a step of 0.02 s divide the velocity by 1.1.
    rigid->SetVelocity(sideways / (1.0f + Damper * platform::Time::fixedDeltaTime()));
}
