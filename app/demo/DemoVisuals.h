#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
template <typename T>
class FieldList;
}  // namespace platform

namespace app {

// Walks the player's character with the arrow keys or WASD ("Horizontal" and "Vertical"), turning it
// to face where it goes; the camera rig follows.
class KeyboardWalker : public platform::Component {
public:
    static void Fields(platform::FieldList<KeyboardWalker>& fields);

    float speed = 5.0f;
    float turnDegreesPerSecond = 720.0f;
    platform::Ref<platform::SceneObject> cameraRig;
    glm::vec3 cameraOffset{0.0f, 11.0f, -9.5f};

    void Start() override;
    void Update() override;
};

}  // namespace app
