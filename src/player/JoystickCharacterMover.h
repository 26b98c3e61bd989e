#pragma once

#include <glm/glm.hpp>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

namespace platform {
template <typename T>
class FieldList;
class Animator;
class CharacterController;
}  // namespace platform

// The older simple mover that listens to JoystickControler: walks a capsule along the joystick direction
// with gravity and a jump, turning a look object towards the walk. The player does not use it.
class JoystickCharacterMover : public platform::Component {
public:
    static void Fields(platform::FieldList<JoystickCharacterMover>& f);

    glm::vec3 playerVelocity{0.0f};
    glm::vec3 direction{0.0f};
    glm::vec3 move{0.0f};
    float magnitude = 0;
    float speedSmoothing = 0.25f;
    platform::Ref<platform::CharacterController> controller;
    bool jump = false;
    platform::Ref<platform::SceneObject> lookObject;
    platform::Ref<platform::Animator> animator;
    bool movementActive = true;
    float playerSpeed = 2;

    void OnInputUI(glm::vec2 directionUI, bool firstTouch);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool groundedPlayer = false;
    float jumpHeight = 1;
    float gravityValue = -9.81f;
    platform::ListenerId listener = 0;
};
