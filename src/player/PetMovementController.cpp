/*
 * Steers the pet relative to the camera in the physics step: input becomes a target heading, the
 * body eases towards it, and the mover heads that way at once. The animator gets the walking state
 * and in turn decides whether the rope pieces show.
 */
#include "player/PetMovementController.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "foundation/Smoothing.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

using namespace platform;

namespace {
constexpr float kMinInput = 0.1f;
constexpr float kDownPush = 20.0f;
}  // namespace

void PetMovementController::Start() {
    if (!animator)
        animator = GetSceneObject().GetComponentInChildren<Animator>(true);
}

void PetMovementController::ActivateRope(bool activate) {
    for (const Ref<SceneObject>& piece : rope) {
        if (SceneObject* object = piece.Get())
            object->SetActive(activate);
    }
}

void PetMovementController::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    glm::vec3 input(Input::GetAxisRaw("Horizontal"), 0.0f, Input::GetAxisRaw("Vertical"));
    const float length = glm::length(input);
    float walking = 0.0f;
    if (length >= kMinInput) {
        input /= length;
        const float cameraYaw = thirdCam ? thirdCam->GetTransform().EulerAngles().y : 0.0f;
        // Yaw is measured from forward: input to the right gives 90 degrees, and a camera yaw of
        // 30 makes it 120.
        const float target = glm::degrees(std::atan2(input.x, input.z)) + cameraYaw;
        if (SceneObject* body = character.Get()) {
            Transform& turned = body->GetTransform();
            const float yaw =
                SmoothDampAngle(turned.EulerAngles().y, target, turnSmoothVelocity, turnSmooth, dt);
            turned.SetRotation(QuaternionFromEuler({0.0f, yaw, 0.0f}));
        }
        glm::vec3 move = QuaternionFromEuler({0.0f, target, 0.0f}) * glm::vec3(0, 0, 1);
        // Normalising afterwards keeps the total speed: a 0.02 s step adds 0.4 downward, leaving
        // about 93 percent of the speed horizontal.
        move.y -= kDownPush * dt;
        if (CharacterController* mover = characterMover.Get())
            mover->Move(glm::normalize(move) * speed * dt);
        walking = 1.0f;
    }
    if (Animator* animation = animator.Get()) {
        animation->SetFloat("WalkingSpeed", walking);
        // Set again on every step that has an animator, so a different state set elsewhere does
        // not last.
        ActivateRope(animation->GetBool("isHunting"));
    }
}
