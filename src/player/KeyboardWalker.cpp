/*
 * Reads the movement axes in Update and drives facing, capsule, animation and camera rig in that
 * order. While a walk script is steering and no key is held, only the camera rig is moved. The rig
 * is placed last so that it uses the position after the capsule's move.
 */
#include "player/KeyboardWalker.h"

#include "platform/animation/Animator.h"
#include "platform/assets/FieldList.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/time/Time.h"
#include "player/PlayerController.h"

void KeyboardWalker::Fields(platform::FieldList<KeyboardWalker>& fields) {
    fields.Add("speed", &KeyboardWalker::speed)
        .Add("turnDegreesPerSecond", &KeyboardWalker::turnDegreesPerSecond)
        .Add("cameraRig", &KeyboardWalker::cameraRig)
        .Add("cameraOffset", &KeyboardWalker::cameraOffset);
}

void KeyboardWalker::Start() {
    // This walker moves the capsule itself; the player controller must leave the capsule switched on.
    if (auto* player = GetComponent<PlayerController>())
        player->SetControllable(true);
}

void KeyboardWalker::Update() {
    const glm::vec3 input(platform::Input::GetAxisRaw("Horizontal"), 0,
                          platform::Input::GetAxisRaw("Vertical"));
    const float amount = glm::length(input);
    platform::Transform& transform = GetTransform();
    glm::vec3 velocity(0.0f);
    // A scripted walk keeps the character until the player takes over.
    const auto* script = GetComponent<IWalkScript>();
    // Input above the threshold skips this branch, so the player takes over in the same frame.
    if (amount <= 0.01f && script && script->Steering()) {
        if (platform::SceneObject* rig = cameraRig.Get())
            rig->GetTransform().SetPosition(transform.Position() + cameraOffset);
        return;
    }
    if (amount > 0.01f) {
        // Dividing by the length keeps diagonals no faster: (1, 1) at speed 5 gives about 3.54 on
        // both axes.
        velocity = input / amount * speed;
        const glm::quat facing = platform::LookRotation(velocity);
        const float turn = glm::radians(turnDegreesPerSecond) * platform::Time::deltaTime();
        const float angle = glm::angle(transform.Rotation() * glm::inverse(facing));
        // At 720 degrees per second a 1/60 s frame allows 12 degrees, so a 90 degree turn starts
        // with a slerp of 0.13. Snapping when the angle is within reach also avoids dividing by
        // zero once aligned.
        transform.SetRotation(angle <= turn ? facing
                                            : glm::slerp(transform.Rotation(), facing, turn / angle));
    }
    // Gravity keeps the character on the ground; the mover slides it along walls.
    const glm::vec3 fall(0, -9.81f * 0.2f, 0);
    if (auto* mover = GetComponent<platform::CharacterController>())
        mover->Move((velocity + fall) * platform::Time::deltaTime());
    if (auto* animator = GetComponent<platform::Animator>())
        animator->SetFloat("WalkingSpeed", amount > 0.01f ? speed : 0.0f);
    if (platform::SceneObject* rig = cameraRig.Get())
        rig->GetTransform().SetPosition(transform.Position() + cameraOffset);
}
