#include "player/PlayerComponents.h"

#include "platform/animation/Animator.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/EventField.h"
#include "platform/assets/FieldList.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "player/CharacterMovement.h"
#include "player/PlayerController.h"
#include "player/TouchJoystick.h"

void PlayerController::Fields(platform::FieldList<PlayerController>& f) {
    f.Add("speed", &PlayerController::speed);
    f.Add("maxSpeed", &PlayerController::maxSpeed);
    f.Add("controllable", &PlayerController::controllable);
    f.Add("animator", &PlayerController::animator);
    f.Add("character", &PlayerController::character);
    f.Add("ragdoll", &PlayerController::ragdoll);
    f.Add("rope", &PlayerController::rope);
    f.Add("ropeParent", &PlayerController::ropeParent);
    f.Add("FOV", &PlayerController::FOV);
    f.Add("upgradeFxTemplate", &PlayerController::upgradeFxTemplate);
    f.Add("runFX", &PlayerController::runFX);
    f.Add("onCollectCurrency", &PlayerController::onCollectCurrency);
}

void CharacterMovement::Fields(platform::FieldList<CharacterMovement>& f) {
    f.Add("m_WalkSpeed", &CharacterMovement::m_WalkSpeed);
    f.Add("m_RunSpeed", &CharacterMovement::m_RunSpeed);
    f.Add("m_LimitDiagonalSpeed", &CharacterMovement::m_LimitDiagonalSpeed);
    f.Add("m_ToggleRun", &CharacterMovement::m_ToggleRun);
    f.Add("m_JumpSpeed", &CharacterMovement::m_JumpSpeed);
    f.Add("m_Gravity", &CharacterMovement::m_Gravity);
    f.Add("m_FallingThreshold", &CharacterMovement::m_FallingThreshold);
    f.Add("m_SlideWhenOverSlopeLimit", &CharacterMovement::m_SlideWhenOverSlopeLimit);
    f.Add("m_SlideOnTaggedObjects", &CharacterMovement::m_SlideOnTaggedObjects);
    f.Add("m_SlideSpeed", &CharacterMovement::m_SlideSpeed);
    f.Add("m_AirControl", &CharacterMovement::m_AirControl);
    f.Add("m_AntiBumpFactor", &CharacterMovement::m_AntiBumpFactor);
    f.Add("m_AntiBunnyHopFactor", &CharacterMovement::m_AntiBunnyHopFactor);
    f.Add("character", &CharacterMovement::character);
}

void TouchJoystick::Fields(platform::FieldList<TouchJoystick>& f) {
    f.Add("radius", &TouchJoystick::radius);
    f.Add("smoothing", &TouchJoystick::smoothing);
    f.Add("curve", &TouchJoystick::curve);
    f.Add("camera", &TouchJoystick::camera);
    f.Add("joystick", &TouchJoystick::joystick);
    f.Add("ring", &TouchJoystick::ring);
    f.Add("thumbstick", &TouchJoystick::thumbstick);
    f.Add("fadeTime", &TouchJoystick::fadeTime);
    f.Add("onInput", &TouchJoystick::onInput);
}

void RegisterPlayerComponents() {
    platform::ComponentRegistry& registry = platform::ComponentRegistry::Global();
    registry.Register<PlayerController>("PlayerController");
    registry.Register<CharacterMovement>("CharacterMovement");
    registry.Register<TouchJoystick>("TouchJoystick");
}
