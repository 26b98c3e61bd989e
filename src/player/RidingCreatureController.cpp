/*
 * Carries the player through mounting, steering and dismounting. OnInteractionBegin takes control
 * away from the player and seats the body on the creature; from then on each StateStep either
 * steers or, on left Shift, dismounts. The character reference doubles as the riding flag:
 * mounting fills it, dismounting empties it, and IsRidden reads it.
 */
#include "player/RidingCreatureController.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "foundation/GameManager.h"
#include "foundation/Smoothing.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "player/PlayerController.h"

using namespace platform;

namespace {

constexpr float kRideMinInput = 0.1f;
constexpr float kRideDownPush = 20.0f;
constexpr int kMoving = 2;
constexpr int kStanding = 0;

Animator* PlayerAnimator(PlayerController& player) {
    return player.GetSceneObject().GetComponentInChildren<Animator>(true);
}

// The player's visual body is expected to be child 0; without children this gives null, which
// ResetLocalRotation accepts.
SceneObject* FirstChild(const Component& component) {
    const Transform& own = component.GetTransform();
    return own.ChildCount() > 0 ? &own.GetChild(0).Owner() : nullptr;
}

void ResetLocalRotation(SceneObject* object) {
    if (object)
        object->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

float Yaw(const Transform& transform) {
    return transform.EulerAngles().y;
}

}  // namespace

void RidingCreatureController::Start() {
    if (!animator)
        animator = GetSceneObject().GetComponentInChildren<Animator>(true);
}

void RidingCreatureController::OnInteractionBegin() {
    InteractionController::OnInteractionBegin();
    GameManager* game = GameManager::Instance();
    PlayerController* player = PlayerController::Current();
    // Current() is null without a game manager, so beyond this check game needs no check of its
    // own.
    if (!player)
        return;
    ResetLocalRotation(FirstChild(*player));
    Animator* pose = PlayerAnimator(*player);
    if (pose)
        pose->SetBool("mount", true);
    game->ActivatePlayer(false);

    Transform& body = player->GetTransform();
    body.SetParent(mountParent ? &mountParent->GetTransform() : &GetTransform(), true);
    body.SetLocalPosition(glm::vec3(0.0f));
    body.SetLocalRotation(glm::quat(1, 0, 0, 0));

    character = FirstChild(*player);
    if (SceneObject* camera = thirdCam.Get())
        camera->SetActive(true);
    if (pose)
        pose->SetBool(PlayerController::kHuntingParameter, true);
    // PlayerController::Update returns before its own rope call while the player is inactive, so
    // the rope is shown here.
    player->ActivateRope(true);
}

void RidingCreatureController::StateStep() {
    InteractionController::StateStep();
    // Only the ridden creature listens: the keys also walk the player, and Shift also runs.
    if (!IsRidden())
        return;
    if (Input::GetKeyDown(Key::LeftShift)) {
        Dismount();
        // Returning keeps Steer from setting the moving animation again after Dismount has put the
        // creature at rest.
        return;
    }
    Steer();
}

void RidingCreatureController::Steer() {
    const float h = Input::GetAxisRaw("Horizontal");
    const float v = Input::GetAxisRaw("Vertical");
    ResetLocalRotation(character.Get());
    glm::vec3 direction(h, 0.0f, v);
    const float length = glm::length(direction);
    int animation = kStanding;
    if (length >= kRideMinInput) {
        direction /= length;
        const float cameraYaw = thirdCam ? Yaw(thirdCam->GetTransform()) : 0.0f;
        // atan2(x, z) measures from +Z, as yaw does: the right key gives 90 degrees, and a camera
        // yaw of 30 makes it 120.
        const float target = glm::degrees(std::atan2(direction.x, direction.z)) + cameraYaw;
        Transform& own = GetTransform();
        const float yaw =
            SmoothDampAngle(Yaw(own), target, turnSmoothVelocity, turnSmooth, Time::deltaTime());
        own.SetRotation(QuaternionFromEuler({0.0f, yaw, 0.0f}));
        // The creature travels along the target heading at once, while its body is still turning
        // towards it.
        glm::vec3 move = QuaternionFromEuler({0.0f, target, 0.0f}) * glm::vec3(0, 0, 1);
        // Normalising afterwards keeps the total at speed: a 0.02 s step gives y = -0.4, so about
        // 0.93 of the pace stays horizontal.
        move.y -= kRideDownPush * Time::deltaTime();
        if (CharacterController* mover = characterMover.Get())
            mover->Move(glm::normalize(move) * speed * Time::deltaTime());
        animation = kMoving;
    }
    if (Animator* creature = animator.Get())
        creature->SetInteger("animation", animation);
}

void RidingCreatureController::Dismount() {
    GameManager* game = GameManager::Instance();
    PlayerController* player = PlayerController::Current();
    // Cleared before the null check, so riding ends even if the player is gone.
    character = nullptr;
    if (!player)
        return;
    ResetLocalRotation(FirstChild(*player));
    Animator* pose = PlayerAnimator(*player);
    if (pose)
        pose->SetBool("mount", false);
    Transform& body = player->GetTransform();
    body.SetParent(nullptr, true);
    // Set after unparenting. The offset runs along world X whichever way the creature faces: a
    // creature at (10, 0, 4) puts the player at (7, 0, 4).
    body.SetPosition(GetTransform().Position() + glm::vec3(-kDismountOffset, 0.0f, 0.0f));
    body.SetLocalRotation(glm::quat(1, 0, 0, 0));
    game->ActivatePlayer(true);
    if (SceneObject* camera = thirdCam.Get())
        camera->SetActive(false);
    if (pose)
        pose->SetBool(PlayerController::kHuntingParameter, false);
    if (Animator* creature = animator.Get())
        creature->SetInteger("animation", kStanding);
}
