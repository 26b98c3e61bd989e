/*
 * Joystick events only store a direction; Update does the moving. It makes two moves per frame,
 * first the walk and then the vertical velocity, and finally feeds the animator. The listener
 * lives from OnEnable to OnDisable, so a disabled mover takes no input.
 */
#include "player/JoystickCharacterMover.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "player/JoystickControler.h"

using namespace platform;

void JoystickCharacterMover::OnEnable() {
    // The callback looks the mover up through a Ref when called and does nothing if it comes back
    // empty.
    Ref<JoystickCharacterMover> self(this);
    listener = JoystickControler::GetJoystick.AddListener([self](glm::vec2 value, bool firstTouch) {
        if (JoystickCharacterMover* mover = self.Get())
            mover->OnInputUI(value, firstTouch);
    });
}

void JoystickCharacterMover::OnDisable() {
    JoystickControler::GetJoystick.RemoveListener(listener);
    listener = 0;
}

void JoystickCharacterMover::OnInputUI(glm::vec2 directionUI, bool /*firstTouch*/) {
    if (movementActive)
        direction = glm::vec3(directionUI.x, 0.0f, directionUI.y);
}

void JoystickCharacterMover::Update() {
    CharacterController* capsule = controller.Get();
    if (!movementActive || !capsule)
        return;
    const float dt = Time::deltaTime();
    groundedPlayer = capsule->IsGrounded();
    // Clears the fall speed gathered while standing, so stepping off a ledge starts a fresh fall.
    if (groundedPlayer && playerVelocity.y < 0.0f)
        playerVelocity.y = 0.0f;

    move = direction;
    capsule->Move(direction * dt * playerSpeed);
    if (SceneObject* look = lookObject.Get(); look && glm::dot(move, move) > 1e-12f) {
        Transform& turned = look->GetTransform();
        const glm::vec3 forward = glm::mix(turned.Forward(), glm::normalize(move), 0.75f);
        if (glm::dot(forward, forward) > 1e-12f)
            turned.SetRotation(LookRotation(glm::normalize(forward)));
    }

    // A jump requested in the air stays pending until the capsule is grounded.
    if (jump && groundedPlayer) {
        jump = false;
        // Gravity is negative, which makes the root's argument positive: height 1 gives the root
        // of 29.43, about 5.42.
        playerVelocity.y += std::sqrt(jumpHeight * -3.0f * gravityValue);
    }
    playerVelocity.y += gravityValue * dt;
    capsule->Move(playerVelocity * dt);

    magnitude = std::max(std::abs(direction.x), std::abs(direction.z));
    if (Animator* animation = animator.Get())
        animation->SetFloat("speed", glm::mix(animation->GetFloat("speed"), magnitude, speedSmoothing));
}
