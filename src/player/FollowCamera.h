#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

namespace platform {
template <typename T>
class FieldList;
}  // namespace platform

// Keeps a camera at a fixed offset from its target, catching up smoothly after every frame's moves.
class FollowCamera : public platform::Component {
public:
    static void Fields(platform::FieldList<FollowCamera>& f);

    // The player's character when left empty.
    platform::Ref<platform::SceneObject> target;
    // World offset of the camera from the target.
    glm::vec3 offset{0.0f, 12.0f, -9.0f};
    // Seconds the camera takes to catch up, roughly.
    float smoothTime = 0.25f;

    void Start() override;
    void LateUpdate() override;

private:
    glm::vec3 velocity{0.0f};
};
