#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

namespace platform {
template <typename T>
class FieldList;
class Rigidbody;
}  // namespace platform

// Keeps its body a fixed distance from a connected point, swinging on a soft spring with damping: the
// links of a rope.
class DistanceJoint3D : public platform::Component {
public:
    static void Fields(platform::FieldList<DistanceJoint3D>& f);

    platform::Ref<platform::SceneObject> ConnectedBody;
    bool DetermineDistanceOnStart = true;
    float Distance = 0;
    float Spring = 0.1f;
    float Damper = 5;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    platform::Ref<platform::Rigidbody> body;
};
