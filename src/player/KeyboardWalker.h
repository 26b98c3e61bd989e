#pragma once

#include <glm/glm.hpp>

#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

// Something else steering the character for a while, such as a scripted opening walk; the keyboard
// walker keeps off while it steers and no key is held.
class IWalkScript {
public:
    virtual ~IWalkScript() = default;
    virtual bool Steering() const = 0;
};

// Walks the player's character with the arrow keys or WASD ("Horizontal" and "Vertical"), turning it
// to face where it goes; the camera rig follows. A stand-in until the player's own controls come.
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
