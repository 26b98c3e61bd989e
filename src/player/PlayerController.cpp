/*
 * Links the joystick, the motor and the character's look. Joystick events store the newest input
 * and hand it to the motor at once; Update works from the stored value, setting the motor's speed
 * and turning the body, then reads the capsule's velocity back for footfalls, animation and the
 * running effect. Awake finds the motor and capsule before Start subscribes, and OnDestroy takes
 * both listeners off again. While isActive is false, Update stops almost at once.
 */
#include "player/PlayerController.h"

#include <cmath>

#include "foundation/GameManager.h"
#include "idle/IdleManager.h"
#include "idle/UpgradeController.h"
#include "idle/UpgradeModifierController.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "player/CharacterMovement.h"
#include "player/TouchJoystick.h"

using namespace platform;

namespace {
constexpr float kTurnSeconds = 0.3f;
constexpr float kRunFxThreshold = 0.1f;
constexpr float kMinInputSquared = 1e-10f;
// Metres between footfalls at a walk.
constexpr float kStrideLength = 1.1f;
}  // namespace

CharacterMovement* PlayerController::Movement() const {
    return movement.Get();
}
CharacterController* PlayerController::Controller() const {
    return controller.Get();
}

PlayerController* PlayerController::Current() {
    const GameManager* game = GameManager::Instance();
    // The player character of the game is always this class: it is the only PlayerAvatar.
    return game ? static_cast<PlayerController*>(game->Player()) : nullptr;
}

void PlayerController::Awake() {
    controller = GetComponent<CharacterController>();
    movement = GetComponent<CharacterMovement>();
    if (SceneObject* hidden = ragdoll.Get())
        hidden->SetActive(false);
}

void PlayerController::Start() {
    SubscribeToJoystick();
    SubscribeToWalkingSpeedUpgrade();
}

void PlayerController::SubscribeToJoystick() {
    TouchJoystick* joystick = TouchJoystick::Instance();
    if (!joystick)
        return;
    // The listener holds a Ref and checks it on each call, because the joystick's event can
    // outlive this player.
    Ref<PlayerController> self(this);
    joystickListener = joystick->onInput.AddListener([self](glm::vec2 value) {
        PlayerController* player = self.Get();
        if (!player)
            return;
        player->input = value;
        if (CharacterMovement* motor = player->movement.Get())
            motor->SetInput(value);
    });
}

void PlayerController::SubscribeToWalkingSpeedUpgrade() {
    IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance();
    IdleFramework::UpgradeController* upgrade = nullptr;
    if (!idle || !idle->TryGetUpgrade(kWalkingSpeedUpgradeId, upgrade))
        return;
    walkingSpeedUpgrade = upgrade;
    Ref<PlayerController> self(this);
    upgradeListener = upgrade->onUpgrade.AddListener([self](IdleFramework::UpgradeController*) {
        PlayerController* player = self.Get();
        if (player && !player->upgradeFxTemplate.IsEmpty())
            player->GetScene().Instantiate(player->upgradeFxTemplate, &player->GetTransform());
    });
}

void PlayerController::OnDestroy() {
    if (TouchJoystick* joystick = TouchJoystick::Instance(); joystick && joystickListener)
        joystick->onInput.RemoveListener(joystickListener);
    // The upgrade may go first when the scene closes; its event goes with it.
    if (IdleFramework::UpgradeController* upgrade = walkingSpeedUpgrade.Get(); upgrade && upgradeListener)
        upgrade->onUpgrade.RemoveListener(upgradeListener);
}

void PlayerController::Update() {
    // Set before the early return below, so the sight cone also goes off when the avatar is
    // inactive.
    if (SceneObject* fov = FOV.Get())
        fov->SetActive(isActive);
    Animator* animation = animator.Get();
    if (!isActive) {
        if (animation)
            animation->SetBool(kHuntingParameter, true);
        return;
    }
    // Repeated each active frame, so it overrides the enabling done by ActivateAvatar(true) when
    // controllable is false.
    SetMotorEnabled(controllable);

    // Computed afresh each frame, so a bought upgrade or a step into the lab takes effect without
    // any event.
    currentSpeed = ComputeWalkingSpeed();
    if (CharacterMovement* motor = movement.Get()) {
        motor->SetWalkSpeed(currentSpeed);
        motor->SetSpeedCap(maxSpeed);
    }

    // With no input the last direction and facing are kept, since a zero vector gives LookRotation
    // nothing to face. Input (0, 1) becomes direction (0, 0, 1), facing world +Z.
    if (glm::dot(input, input) >= kMinInputSquared) {
        direction = glm::vec3(input.x, 0.0f, input.y);
        Rotate(LookRotation(direction, glm::vec3(0, 1, 0)));
    }

    glm::vec3 velocity = controller ? controller->Velocity() : glm::vec3(0.0f);
    velocity.y = 0.0f;
    CountSteps(glm::length(velocity));
    if (!animation)
        return;
    animation->SetFloat(kWalkingSpeedParameter, glm::length(velocity));
    // The animator's flag decides, so a rope shown by another caller is hidden on the next active
    // frame unless the flag is set too.
    ActivateRope(animation->GetBool(kHuntingParameter));
    if (SceneObject* fx = runFX.Get())
        fx->SetActive(animation->GetFloat(kWalkingSpeedParameter) > kRunFxThreshold);
}

// The order matters: upgrade, then indoor boost, then cap, so the boost cannot lift the result
// past maxSpeed. With speed 4 raised to 6 by the upgrade, a boost of 1.5 gives 9, and a cap of 8
// returns 8.
float PlayerController::ComputeWalkingSpeed() const {
    float walking = speed;
    if (const IdleFramework::UpgradeController* upgrade = walkingSpeedUpgrade.Get()) {
        if (const IdleFramework::UpgradeModifierController* modifier = upgrade->MainModifier())
            walking = modifier->Apply(walking);
    }
    if (GameManager* game = GameManager::Instance(); game && game->isInLab)
        walking *= game->IndoorsSpeedBoost();
    if (maxSpeed > 0.0f)
        walking = std::min(walking, maxSpeed);
    return walking;
}

void PlayerController::CountSteps(float groundSpeed) {
    strideWalked += groundSpeed * platform::Time::deltaTime();
    if (strideWalked < kStrideLength)
        return;
    // The remainder carries over so the rhythm stays even: 1.3 walked raises one footfall and
    // keeps 0.2. A long frame covering several strides still raises just one.
    strideWalked = std::fmod(strideWalked, kStrideLength);
    if (GameManager* game = GameManager::Instance(); game && game->isInLab)
        onStepInLab.Invoke();
    else
        onStepOnGrass.Invoke();
}

void PlayerController::SetMotorEnabled(bool enabled) {
    if (CharacterMovement* motor = movement.Get())
        motor->SetEnabled(enabled);
    if (CharacterController* capsule = controller.Get())
        capsule->SetEnabled(enabled);
}

void PlayerController::ActivateRope(bool activate) {
    for (const Ref<SceneObject>& piece : rope) {
        if (SceneObject* object = piece.Get())
            object->SetActive(activate);
    }
}

void PlayerController::Rotate(glm::quat rotation) {
    SceneObject* body = character.Get();
    if (!body)
        return;
    // Only the newest turn counts; one tween per frame of input would otherwise pile up.
    turnTween.Kill();
    // Update calls this on every frame with input, so the 0.3 s start over each time and run out
    // only after the input ends.
    turnTween = DORotate(body->GetTransform(), EulerFromQuaternion(rotation), kTurnSeconds, RotateMode::Fast);
}

void PlayerController::Move(glm::vec3 position) {
    GetTransform().SetPosition(position);
    Physics::SyncTransforms();
}

// Switches the capsule and motor itself, because Update returns before SetMotorEnabled while the
// avatar is inactive. The motor's body gets its local rotation cleared both ways, which lines it
// up with its parent.
void PlayerController::ActivateAvatar(bool active) {
    isActive = active;
    if (CharacterController* capsule = controller.Get())
        capsule->SetEnabled(active);
    if (CharacterMovement* motor = movement.Get()) {
        if (SceneObject* body = motor->Character())
            body->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        motor->SetEnabled(active);
    }
}
