#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

namespace platform {
template <typename T>
class FieldList;
}  // namespace platform

// Keeps an object turned towards a target (the main camera unless one is set), with a fixed extra turn.
class LookAt : public platform::Component {
public:
    static void Fields(platform::FieldList<LookAt>& f);

    platform::Ref<platform::SceneObject> target;
    // Euler angles in degrees applied after facing the target.
    glm::vec3 rotation{0.0f};

    void Awake() override;
    void Update() override;
};
