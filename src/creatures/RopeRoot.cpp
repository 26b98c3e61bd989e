/*
 * Simulates a rope by pairing bones with separate physics bodies. Awake walks the bone tree and
 * builds a body for each bone below the root, Update copies body positions and rotations back to
 * the bones, and OnDestroy removes the bodies. CopySource and CopyDestination are parallel lists:
 * the same index means one body and its bone.
 */
#include "creatures/RopeRoot.h"

#include "creatures/DistanceJoint3D.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"

platform::SceneObject& RopeRoot::BodyContainer(platform::Scene& scene) {
    if (platform::SceneObject* existing = scene.Find(kContainerName))
        return *existing;
    return scene.CreateObject(kContainerName);
}

void RopeRoot::Awake() {
    AddBodies(GetTransform(), BodyContainer(GetScene()));
}

// Recurses depth first, so a bone enters the lists before its descendants. Update relies on this
// order: moving a bone carries its children along, and each child is then put at its own body's
// position.
void RopeRoot::AddBodies(platform::Transform& parent, platform::SceneObject& container) {
    platform::Scene& scene = GetScene();
    for (platform::Transform* child : parent.Children()) {
        // The links lie flat under the container, so moving one does not drag the next; only the
        // joints connect them.
        platform::SceneObject& link = scene.CreateObject(child->Owner().Name(), &container.GetTransform());
        link.SetLayer(GetSceneObject().Layer());
        link.GetTransform().SetPosition(child->Position());
        auto& body = link.AddComponent<platform::Rigidbody>();
        body.SetUseGravity(true);
        body.SetIsKinematic(false);
        body.SetFreezeRotation(true);
        body.SetMass(BodyMass);
        auto& sphere = link.AddComponent<platform::SphereCollider>();
        sphere.SetCenter(glm::vec3(0.0f));
        sphere.SetRadius(ColliderRadius);
        auto& joint = link.AddComponent<DistanceJoint3D>();
        // The joint is tied to the parent bone, not to the parent's link. The top bodies thus hang
        // from the root itself, and lower ones from bones that Update moves.
        joint.ConnectedBody = &parent.Owner();
        joint.Spring = JointSpring;
        joint.Damper = JointDamper;
        joint.DetermineDistanceOnStart = false;
        // The rest length is the bones' spacing at this moment, set here because measuring on
        // start is switched off.
        joint.Distance = glm::distance(parent.Position(), child->Position());
        CopySource.emplace_back(link);
        CopyDestination.emplace_back(child->Owner());
        AddBodies(*child, container);
    }
}

void RopeRoot::Update() {
    const glm::quat offset = platform::QuaternionFromEuler(RotationOffset);
    for (size_t i = 0; i < CopySource.size() && i < CopyDestination.size(); ++i) {
        platform::SceneObject* source = CopySource[i].Get();
        platform::SceneObject* bone = CopyDestination[i].Get();
        // A destroyed body or bone drops only its own pair; the rest of the rope keeps moving.
        if (!source || !bone)
            continue;
        const platform::Transform& body = source->GetTransform();
        bone->GetTransform().SetPositionAndRotation(body.Position() + PositionOffset,
                                                    body.Rotation() * offset);
    }
}

// The bodies go with their rope; left behind, every thrown rope would add bodies for the rest of the scene.
void RopeRoot::OnDestroy() {
    for (const auto& source : CopySource) {
        if (platform::SceneObject* link = source.Get())
            GetScene().Destroy(*link);
    }
}
