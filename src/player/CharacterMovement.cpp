/*
 * Turns movement input into capsule motion for walking, running, jumping, sliding and falling.
 * Each fixed step sets the move direction by the grounded or the airborne rules, adds gravity and
 * external movement, and moves the capsule. The collision flags of that move decide which rules
 * the next step follows, and the contact point it reports helps the next ground probe.
 */
#include "player/CharacterMovement.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

using namespace platform;

namespace {
constexpr glm::vec3 kGroundUp{0, 1, 0};

}  // namespace

// Input (1, 1) has length 1.41 and gets 0.71, so diagonals are no faster; (0.5, 0.5) is shorter
// than 1 and stays as it is.
float CharacterMovement::DiagonalFactor(float x, float y) {
    const float length = std::hypot(x, y);
    return length > 1.0f ? 1.0f / length : 1.0f;
}

void CharacterMovement::OnFell(float /*fallDistance*/) {}

void CharacterMovement::Start() {
    m_Transform = &GetTransform();
    m_Controller = GetComponent<CharacterController>();
    m_Speed = m_WalkSpeed;
    if (CharacterController* capsule = m_Controller.Get()) {
        // A capsule of height 2 and radius 0.5 gives 1.5, which reaches from the centre to a
        // little below the feet.
        m_RayDistance = capsule->Height() * 0.5f + capsule->Radius();
        m_SlideLimit = capsule->SlopeLimit() - 0.1f;
    }
    // Starting at the threshold allows a jump on the first grounded step.
    m_JumpTimer = m_AntiBunnyHopFactor;
}

void CharacterMovement::Update() {
    if (m_ToggleRun && m_Grounded && Input::GetButtonDown("Run"))
        m_Running = !m_Running;
}

void CharacterMovement::FixedUpdate() {
    CharacterController* capsule = m_Controller.Get();
    if (!capsule || !capsule->IsActiveAndEnabled())
        return;
    const float x = std::clamp(m_Input.x, -1.0f, 1.0f);
    const float y = std::clamp(m_Input.y, -1.0f, 1.0f);
    const float f = m_LimitDiagonalSpeed ? DiagonalFactor(x, y) : 1.0f;

    if (m_Grounded)
        StepGrounded(x, y, f);
    else
        StepAirborne(x, y, f);

    const float dt = Time::fixedDeltaTime();
    m_MoveDirection.x += externalMovement.x;
    m_MoveDirection.y = m_MoveDirection.y - m_Gravity * dt + externalMovement.y;
    m_MoveDirection.z += externalMovement.z;

    m_Grounded = HasFlag(capsule->Move(m_MoveDirection * dt), CollisionFlags::Below);
}

void CharacterMovement::ProbeGround() {
    // From the capsule's centre, wherever the object's origin sits on it (often at the feet).
    const glm::vec3 position = m_Transform->TransformPoint(m_Controller->Center());
    if (Physics::Raycast(position, -kGroundUp, m_RayDistance, Physics::kDefaultRaycastLayers,
                         QueryTriggerInteraction::Ignore, m_Hit))
        return;
    // Standing on an edge: the centre hangs over nothing, the touch point does not.
    if (!Physics::Raycast(m_ContactPoint + kGroundUp, -kGroundUp, Physics::kInfinity,
                          Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore, m_Hit))
        m_Hit = RaycastHit{};
}

// Tagged ground slides at any slope, while other ground must be over the limit with the option on.
bool CharacterMovement::ShouldSlide(float slope) const {
    if (slope > m_SlideLimit && m_SlideWhenOverSlopeLimit)
        return true;
    return m_SlideOnTaggedObjects && m_Hit.collider && m_Hit.collider->GetSceneObject().CompareTag(kSlideTag);
}

void CharacterMovement::StepGrounded(float x, float y, float f) {
    ProbeGround();
    // Rounding can push the dot product just past 1, where acos gives no number, hence the clamp.
    const float slope =
        m_Hit.collider ? glm::degrees(std::acos(std::clamp(glm::dot(m_Hit.normal, kGroundUp), -1.0f, 1.0f)))
                       : 0.0f;
    if (m_Falling) {
        m_Falling = false;
        const float height = m_Transform->Position().y;
        // Falls within the threshold pass unreported. With a threshold of 3, a fall from height 10
        // to 2 reports 8.
        if (height < m_FallStartLevel - m_FallingThreshold)
            OnFell(m_FallStartLevel - height);
    }
    if (!m_ToggleRun)
        m_Running = Input::GetKey(Key::LeftShift);
    // Chosen afresh each step, so a walking speed raised by an upgrade or the lab shows at once.
    m_Speed = GroundSpeed();

    if (ShouldSlide(slope)) {
        Slide();
    } else {
        // The downward part presses the capsule to the ground, so that it does not leave it when
        // walking down a slope.
        m_MoveDirection = m_Transform->Rotation() * glm::vec3(x * f, -m_AntiBumpFactor, y * f) * m_Speed;
        m_PlayerControl = true;
    }

    // The timer counts grounded steps with the button up, so holding it does not jump again on
    // landing unless the factor is 0 or less.
    if (!Input::GetButton("Jump")) {
        ++m_JumpTimer;
    } else if (m_JumpTimer >= m_AntiBunnyHopFactor) {
        m_MoveDirection.y = m_JumpSpeed;
        m_JumpTimer = 0;
    }
}

float CharacterMovement::GroundSpeed() const {
    const float chosen = m_Running ? m_RunSpeed : m_WalkSpeed;
    // A cap of 0 or less means no cap.
    return speedCap > 0.0f ? std::min(chosen, speedCap) : chosen;
}

void CharacterMovement::Slide() {
    const glm::vec3 n = m_Hit.normal;
    glm::vec3 downhill(n.x, -n.y, n.z);
    // Removing the part along the normal leaves a direction within the slope: the normal (0.6,
    // 0.8, 0) gives (0.8, -0.6, 0) once scaled to length 1. Level ground leaves nothing, so the
    // motion is zero.
    downhill -= glm::dot(downhill, n) * n;
    const float length = glm::length(downhill);
    m_MoveDirection = length > 1e-6f ? downhill / length * m_SlideSpeed : glm::vec3(0.0f);
    m_PlayerControl = false;
}

void CharacterMovement::StepAirborne(float x, float y, float f) {
    // The starting height is taken on the first airborne step only, so a jump's fall is measured
    // from near its take-off, not its peak.
    if (!m_Falling) {
        m_Falling = true;
        m_FallStartLevel = m_Transform->Position().y;
    }
    // A slide clears m_PlayerControl, so leaving a slope while sliding gives no steering until the
    // next normal grounded step.
    if (m_AirControl && m_PlayerControl) {
        m_MoveDirection.x = x * m_Speed * f;
        m_MoveDirection.z = y * m_Speed * f;
        m_MoveDirection = m_Transform->Rotation() * m_MoveDirection;
    }
}

void CharacterMovement::OnControllerColliderHit(const ControllerColliderHit& hit) {
    m_ContactPoint = hit.point;
}
