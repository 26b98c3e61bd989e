#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

namespace platform {
template <typename T>
class FieldList;
}

// The root bone of a rope: every bone below it gets a physics body tied to the bone above by a soft
// distance joint, and each frame the bones follow their bodies, so the rope sags and swings.
class RopeRoot : public platform::Component {
public:
    static constexpr const char* kContainerName = "RopeRigidbodyContainer";

    static void Fields(platform::FieldList<RopeRoot>& f);

    float BodyMass = 1;
    float ColliderRadius = 0.1f;
    float JointSpring = 0.1f;
    float JointDamper = 5;
    glm::vec3 RotationOffset{0.0f};  // Euler degrees
    glm::vec3 PositionOffset{0.0f};

    // The shared object all rope bodies live under, made on first use.
    static platform::SceneObject& BodyContainer(platform::Scene& scene);

    const std::vector<platform::Ref<platform::SceneObject>>& Sources() const { return CopySource; }
    const std::vector<platform::Ref<platform::SceneObject>>& Destinations() const { return CopyDestination; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

protected:
    std::vector<platform::Ref<platform::SceneObject>> CopySource;
    std::vector<platform::Ref<platform::SceneObject>> CopyDestination;

private:
    void AddBodies(platform::Transform& parent, platform::SceneObject& container);
};
