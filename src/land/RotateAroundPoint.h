#pragma once

#include <glm/glm.hpp>

#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class SceneObject;
}

// Spins an object around a pivot; thrown tokens tumble with it on a random axis.
class RotateAroundPoint : public platform::Component {
public:
    static void Fields(platform::FieldList<RotateAroundPoint>& f);

    float rotationSpeed = 50;  // degrees per second
    platform::Ref<platform::SceneObject> pivot;
    glm::vec3 axis{0, 1, 0};
    bool randomAxis = true;

    void Start() override;
    void Update() override;
};
