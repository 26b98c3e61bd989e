/*
 * Binds text names to the members of the player's components and enters the component types in the
 * global registry. Each Fields function hands its class's member pointers to a FieldList, and
 * RegisterPlayerComponents pairs each of these classes with its name. The component headers only
 * forward-declare FieldList, so the lists are defined here, where the full type is known. The
 * compiler checks the member pointers but not the strings: renaming a member breaks the build
 * here, while a changed string compiles unnoticed.
 */
#include "player/PlayerComponents.h"

#include "platform/animation/Animator.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/EventField.h"
#include "platform/assets/FieldList.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/BodyPartController.h"
#include "player/CharacterMoveWithPlatform.h"
#include "player/CharacterMovement.h"
#include "player/CutawayCamera.h"
#include "player/FollowCamera.h"
#include "player/JoystickCharacterMover.h"
#include "player/JoystickControler.h"
#include "player/LookAt.h"
#include "player/PetMovementController.h"
#include "player/PetProceduralAnimation.h"
#include "player/PlayerController.h"
#include "player/RidingCreatureController.h"
#include "player/TouchJoystick.h"
#include "player/ViewFraming.h"

void PlayerController::Fields(platform::FieldList<PlayerController>& f) {
    // Names need to be distinct only within a class: "speed" comes back for the riding creature
    // and the pet, each time bound to that class's own member.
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
    f.Add("onStepOnGrass", &PlayerController::onStepOnGrass);
    f.Add("onStepInLab", &PlayerController::onStepInLab);
}

// Covers the tuning values and the visual body. Grounding, fall and jump-timer state stays out
// because the motor works it out as it runs, and the speed cap has its own setter, SetSpeedCap.
// Until something writes a listed field it holds its initialiser, such as 6 for walking and 11 for
// running.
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

void CharacterMoveWithPlatform::Fields(platform::FieldList<CharacterMoveWithPlatform>& f) {
    f.Add("activePlatform", &CharacterMoveWithPlatform::activePlatform);
}

// The two direction vectors are left out although they are public, since they are results of a
// drag and not settings. GetJoystick is static, so it belongs to no single object and could not be
// bound as a member here.
void JoystickControler::Fields(platform::FieldList<JoystickControler>& f) {
    f.Add("canvas", &JoystickControler::canvas);
    // The odd capital is part of both the member's name and the string; correcting one does not
    // correct the other.
    f.Add("joystickBAckground", &JoystickControler::joystickBAckground);
    f.Add("joystick", &JoystickControler::joystick);
    f.Add("isEnabled", &JoystickControler::isEnabled);
    f.Add("radius", &JoystickControler::radius);
}

// Velocity, direction, move, magnitude and the jump flag are public too, but change while the
// mover runs, so they are not listed. Jump height and gravity are private and keep their
// initialisers, 1 and -9.81, as far as this list goes.
void JoystickCharacterMover::Fields(platform::FieldList<JoystickCharacterMover>& f) {
    f.Add("speedSmoothing", &JoystickCharacterMover::speedSmoothing);
    f.Add("controller", &JoystickCharacterMover::controller);
    f.Add("lookObject", &JoystickCharacterMover::lookObject);
    f.Add("animator", &JoystickCharacterMover::animator);
    f.Add("movementActive", &JoystickCharacterMover::movementActive);
    f.Add("playerSpeed", &JoystickCharacterMover::playerSpeed);
}

void RidingCreatureController::Fields(platform::FieldList<RidingCreatureController>& f) {
    // The one list here that also names a base class; the five entries after it are the creature's
    // own, so a field of InteractionController is not repeated here.
    f.Inherit<InteractionController>();
    f.Add("characterMover", &RidingCreatureController::characterMover);
    f.Add("mountParent", &RidingCreatureController::mountParent);
    f.Add("thirdCam", &RidingCreatureController::thirdCam);
    f.Add("speed", &RidingCreatureController::speed);
    f.Add("turnSmooth", &RidingCreatureController::turnSmooth);
}

void BodyPartController::Fields(platform::FieldList<BodyPartController>& f) {
    f.Add("creatureData", &BodyPartController::creatureData);
    f.Add("spinningSpeed", &BodyPartController::spinningSpeed);
    f.Add("timeToScale", &BodyPartController::timeToScale);
    f.Add("unmergeVFX", &BodyPartController::unmergeVFX);
    f.Add("mergeVFX", &BodyPartController::mergeVFX);
    f.Add("materialVFX", &BodyPartController::materialVFX);
}

void LookAt::Fields(platform::FieldList<LookAt>& f) {
    f.Add("target", &LookAt::target);
    f.Add("rotation", &LookAt::rotation);
}

// turnSmoothVelocity is left out as the running state of the turn, and animator because it is
// looked up among the children before the first frame.
void PetMovementController::Fields(platform::FieldList<PetMovementController>& f) {
    f.Add("characterMover", &PetMovementController::characterMover);
    f.Add("thirdCam", &PetMovementController::thirdCam);
    f.Add("rope", &PetMovementController::rope);
    f.Add("speed", &PetMovementController::speed);
    f.Add("turnSmooth", &PetMovementController::turnSmooth);
    f.Add("character", &PetMovementController::character);
}

void PetProceduralAnimation::Fields(platform::FieldList<PetProceduralAnimation>& f) {
    // Start takes the leg count once, so the list has to be filled before then and must not shrink
    // afterwards. Its order counts as well, since the first four entries form the two pairs that
    // tilt the body.
    f.Add("legTargets", &PetProceduralAnimation::legTargets);
    f.Add("stepSize", &PetProceduralAnimation::stepSize);
    // Keep this at 0 or above: the smoothing and the tilt both divide by smoothness + 1, which is
    // zero at -1. At 0 a foot jumps straight to its landing point and the body takes the plane of
    // its feet at once.
    f.Add("smoothness", &PetProceduralAnimation::smoothness);
    f.Add("stepHeight", &PetProceduralAnimation::stepHeight);
    f.Add("bodyOrientation", &PetProceduralAnimation::bodyOrientation);
    f.Add("raycastRange", &PetProceduralAnimation::raycastRange);
    f.Add("velocityMultiplier", &PetProceduralAnimation::velocityMultiplier);
}

void CutawayCamera::Fields(platform::FieldList<CutawayCamera>& f) {
    // The camera itself needs no entry, because OnEnable fetches it from the same object. A delay
    // of 0 gives it the view at the first Update, not in OnEnable, which switches it off.
    f.Add("delay", &CutawayCamera::delay);
}

void ViewFraming::Fields(platform::FieldList<ViewFraming>& f) {
    f.Add("referenceAspect", &ViewFraming::referenceAspect);
    f.Add("maxFieldOfView", &ViewFraming::maxFieldOfView);
    f.Add("focusDistance", &ViewFraming::focusDistance);
}

void FollowCamera::Fields(platform::FieldList<FollowCamera>& f) {
    f.Add("target", &FollowCamera::target);
    f.Add("offset", &FollowCamera::offset);
    f.Add("smoothTime", &FollowCamera::smoothTime);
    // A scale of 1 leaves the camera where it is and 0.5 would bring it to half the offset. A
    // length of 0 seconds turns reveals off, as OffsetScale then returns 1.
    f.Add("revealScale", &FollowCamera::revealScale);
    f.Add("revealSeconds", &FollowCamera::revealSeconds);
    // The only method bound by name in these lists; Reveal takes no arguments and returns nothing.
    f.Method("Reveal", &FollowCamera::Reveal);
}

// Nothing here runs this by itself, so a caller has to, before these types are looked up by name.
// A new component needs both its Fields function and a line below; neither brings the other along.
void RegisterPlayerComponents() {
    platform::ComponentRegistry& registry = platform::ComponentRegistry::Global();
    registry.Register<PlayerController>("PlayerController");
    registry.Register<CharacterMovement>("CharacterMovement");
    registry.Register<TouchJoystick>("TouchJoystick");
    registry.Register<CharacterMoveWithPlatform>("CharacterMoveWithPlatform");
    registry.Register<JoystickControler>("JoystickControler");
    registry.Register<JoystickCharacterMover>("JoystickCharacterMover");
    registry.Register<RidingCreatureController>("RidingCreatureController");
    registry.Register<BodyPartController>("BodyPartController");
    registry.Register<LookAt>("LookAt");
    registry.Register<PetMovementController>("PetMovementController");
    registry.Register<PetProceduralAnimation>("PetProceduralAnimation");
    registry.Register<FollowCamera>("FollowCamera");
    registry.Register<ViewFraming>("ViewFraming");
    registry.Register<CutawayCamera>("CutawayCamera");
}
