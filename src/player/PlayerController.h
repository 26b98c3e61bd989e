#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "foundation/PlayerAvatar.h"
#include "platform/assets/AssetsFwd.h"
#include "platform/events/Event.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tween.h"

namespace platform {
class Animator;
class CharacterController;
}  // namespace platform

namespace IdleFramework {
class UpgradeController;
}

class CharacterMovement;

// Raised when a collected coin's on-screen icon reaches the money counter.
using CollectCurrencyEvent = platform::Event<>;

// The player character's top component: turns the joystick's input into the motor's walking speed and
// the body's facing, computes that speed from the walking-speed upgrade and the indoor boost, drives the
// character's animation and shows the rope it hunts with. Other parts reach the player through it.
class PlayerController : public PlayerAvatar {
public:
    static constexpr const char* kWalkingSpeedUpgradeId = "player_walking_speed";
    static constexpr const char* kWalkingSpeedParameter = "WalkingSpeed";
    static constexpr const char* kHuntingParameter = "isHunting";

    static void Fields(platform::FieldList<PlayerController>& f);

    // The game manager's player, or null without a game manager or a player.
    static PlayerController* Current();

    // Base walking speed before the upgrade, units/s.
    float speed = 0;
    // Cap on the walking speed, and on running too; 0 or less means no cap.
    float maxSpeed = -1;
    // While false the motor and the capsule collider are switched off every frame.
    bool controllable = false;
    // "player_walking_speed", looked up before the first frame.
    platform::Ref<IdleFramework::UpgradeController> walkingSpeedUpgrade;
    // False while the player rides a creature (set through the game manager).
    bool isActive = true;
    platform::Ref<platform::Animator> animator;
    // The visual body that turns to face the movement.
    platform::Ref<platform::SceneObject> character;
    // Hidden at creation.
    platform::Ref<platform::SceneObject> ragdoll;
    // Rope pieces in the hand, shown while hunting.
    std::vector<platform::Ref<platform::SceneObject>> rope;
    // Where a capture rope is tied on.
    platform::Ref<platform::SceneObject> ropeParent;
    // The sight cone's object, active exactly while the player walks.
    platform::Ref<platform::SceneObject> FOV;
    // Spawned under the player whenever the walking-speed upgrade is bought.
    platform::Template upgradeFxTemplate;
    // Running effect, active while the walking animation speed exceeds 0.1.
    platform::Ref<platform::SceneObject> runFX;
    CollectCurrencyEvent onCollectCurrency;
    // A footfall every stride walked, on the island's grass or on the lab's floor (for the footstep sounds).
    platform::Event<> onStepOnGrass;
    platform::Event<> onStepInLab;

    glm::vec3 SpawnPosition() const { return spawnPosition; }
    void SetSpawnPosition(glm::vec3 value) { spawnPosition = value; }
    bool Controllable() const { return controllable; }
    void SetControllable(bool value) { controllable = value; }
    // The walking speed computed this frame.
    float CurrentSpeed() const { return currentSpeed; }
    platform::SceneObject* Character() const { return character.Get(); }
    platform::SceneObject* RopeParent() const { return ropeParent.Get(); }
    const std::vector<platform::Ref<platform::SceneObject>>& Rope() const { return rope; }
    CharacterMovement* Movement() const;
    platform::CharacterController* Controller() const;
    glm::vec2 Input() const { return input; }
    glm::vec3 Direction() const { return direction; }

    void ActivateRope(bool activate);
    // Turns the body to the rotation in 0.3 s, the shortest way.
    void Rotate(glm::quat rotation);
    // Puts the player at a world position; physics sees the new placement at once.
    void Move(glm::vec3 position);

    void ActivateAvatar(bool active) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SubscribeToJoystick();
    void SubscribeToWalkingSpeedUpgrade();
    float ComputeWalkingSpeed() const;
    void SetMotorEnabled(bool enabled);
    void CountSteps(float groundSpeed);

    glm::vec3 spawnPosition{0.0f};
    platform::Ref<platform::CharacterController> controller;
    platform::Ref<CharacterMovement> movement;
    float currentSpeed = 0;
    float strideWalked = 0;
    glm::vec2 input{0.0f};
    glm::vec3 direction{0.0f};
    platform::ListenerId joystickListener = 0;
    platform::ListenerId upgradeListener = 0;
    platform::TweenHandle turnTween;
};
