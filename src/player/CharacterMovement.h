#pragma once

#include <glm/glm.hpp>

#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

namespace platform {
template <typename T>
class FieldList;
class CharacterController;
}  // namespace platform

// The player's motor: moves the character mover's capsule over the ground every physics step with the
// walking speed, gravity, slope sliding, a jump and optional air control, and remembers whether the
// last move stood on the ground. Input comes from outside through SetInput.
class CharacterMovement : public platform::Component {
public:
    static constexpr const char* kSlideTag = "Slide";
    // The diagonal limit scales the input down to length one: (1, 1) walks at 0.7071 of the speed along
    // each axis and (1, 0) at full speed, as a fixed factor for every diagonal would, but a drag a few
    // degrees off straight (every finger's) or the remainder a camera turn leaves on the other axis walks
    // at full speed instead of dropping to 71 %.
    static float DiagonalFactor(float x, float y);

    static void Fields(platform::FieldList<CharacterMovement>& f);

    float m_WalkSpeed = 6;
    float m_RunSpeed = 11;
    bool m_LimitDiagonalSpeed = true;
    // The "Run" button toggles running instead of holding left Shift.
    bool m_ToggleRun = false;
    float m_JumpSpeed = 8;
    float m_Gravity = 20;
    // A fall longer than this counts as a fall (OnFell).
    float m_FallingThreshold = 10;
    bool m_SlideWhenOverSlopeLimit = false;
    bool m_SlideOnTaggedObjects = false;
    float m_SlideSpeed = 12;
    bool m_AirControl = false;
    // Constant downward push while walking, times the speed, keeps the capsule on bumpy ground.
    float m_AntiBumpFactor = 0.75f;
    // Physics steps the jump button must be released before the next jump.
    int m_AntiBunnyHopFactor = 1;
    // The rotating visual body; its rotation is reset when the player is parked.
    platform::Ref<platform::SceneObject> character;

    float WalkSpeed() const { return m_WalkSpeed; }
    void SetWalkSpeed(float value) { m_WalkSpeed = value; }
    glm::vec3 ExternalMovement() const { return externalMovement; }
    void SetExternalMovement(glm::vec3 value) { externalMovement = value; }
    platform::SceneObject* Character() const { return character.Get(); }
    void SetInput(glm::vec2 input) { m_Input = input; }
    // Neither walking nor running goes faster than this; 0 or less means no cap.
    void SetSpeedCap(float cap) { speedCap = cap; }

    // Read-outs of the motor's state, for the camera, the animation and tests.
    glm::vec2 Input() const { return m_Input; }
    glm::vec3 MoveDirection() const { return m_MoveDirection; }
    bool Grounded() const { return m_Grounded; }
    bool Falling() const { return m_Falling; }
    float Speed() const { return m_Speed; }
    bool PlayerControl() const { return m_PlayerControl; }

    // Called when a fall longer than the threshold ends; does nothing here.
    virtual void OnFell(float fallDistance);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnControllerColliderHit(const platform::ControllerColliderHit& hit) override;

private:
    void ProbeGround();
    void StepGrounded(float x, float y, float f);
    void StepAirborne(float x, float y, float f);
    void Slide();
    bool ShouldSlide(float slope) const;
    float GroundSpeed() const;

    glm::vec2 m_Input{0.0f};
    glm::vec3 m_MoveDirection{0.0f};
    bool m_Grounded = false;
    platform::Ref<platform::CharacterController> m_Controller;
    platform::Transform* m_Transform = nullptr;
    float m_Speed = 6;
    // Chosen by the held Shift key or, with m_ToggleRun, by the last "Run" press.
    bool m_Running = false;
    float speedCap = -1;
    platform::RaycastHit m_Hit;
    float m_FallStartLevel = 0;
    bool m_Falling = false;
    float m_SlideLimit = 0;
    float m_RayDistance = 0;
    glm::vec3 m_ContactPoint{0.0f};
    bool m_PlayerControl = false;
    int m_JumpTimer = 1;
    glm::vec3 externalMovement{0.0f};
};
