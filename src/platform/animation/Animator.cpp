/*
 * Keeps named parameters and a state per layer, and moves a body transform procedurally from them.
 * Each frame Update passes the game time to Advance, which ages the layers, picks idle or walk for
 * layer 0 and then poses the body. Every pose is computed from a captured rest pose, not from the
 * previous frame, so offsets never add up. That rest pose must be taken before the first pose is
 * written, and it is put back when the component is disabled or given another body.
 */
#include "platform/animation/Animator.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace platform {

namespace {
// Lets CurrentStateName return a reference even for a layer that does not exist.
const std::string kNoState;
}

float Animator::GetFloat(const std::string& name) const {
    const auto found = floats_.find(name);
    return found == floats_.end() ? 0.0f : found->second;
}

int Animator::GetInteger(const std::string& name) const {
    const auto found = ints_.find(name);
    return found == ints_.end() ? 0 : found->second;
}

bool Animator::GetBool(const std::string& name) const {
    const auto found = bools_.find(name);
    return found != bools_.end() && found->second;
}

bool Animator::HasParameter(const std::string& name) const {
    return floats_.contains(name) || ints_.contains(name) || bools_.contains(name);
}

// Creates missing layers up to the index, which must not be negative. Growing the vector
// invalidates references to layers obtained earlier.
Animator::LayerState& Animator::Layer(int layer) {
    if (layer >= static_cast<int>(layers_.size()))
        layers_.resize(static_cast<size_t>(layer) + 1);
    return layers_[static_cast<size_t>(layer)];
}

const std::string& Animator::CurrentStateName(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size()))
        return kNoState;
    return layers_[static_cast<size_t>(layer)].state;
}

float Animator::StateTime(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size()))
        return 0.0f;
    return layers_[static_cast<size_t>(layer)].time;
}

void Animator::Play(const std::string& state, int layer, float seconds) {
    if (layer < 0)
        return;
    LayerState& target = Layer(layer);
    // Playing the current state again renews its hold but lets its time run on.
    if (target.state != state)
        target.time = 0;
    target.state = state;
    target.held = true;
    // Zero or less holds the state until another Play replaces it.
    target.heldFor = seconds;
}

void Animator::SetBody(Transform* body) {
    // The old body gets its rest pose back before the reference changes; otherwise it would stay
    // frozen mid-motion.
    if (Transform* old = Body(); old && restCaptured_) {
        old->SetLocalPosition(restPosition_);
        old->SetLocalRotation(restRotation_);
    }
    body_ = body ? &body->Owner() : nullptr;
    // Forces a new capture from the new body. After a null body, that capture falls back to the
    // first child.
    restCaptured_ = false;
}

Transform* Animator::Body() const {
    SceneObject* body = body_.Get();
    return body ? &body->GetTransform() : nullptr;
}

void Animator::CaptureRestPose() {
    if (!body_ && GetTransform().ChildCount() > 0)
        body_ = &GetTransform().GetChild(0).Owner();
    if (Transform* body = Body()) {
        restPosition_ = body->LocalPosition();
        restRotation_ = body->LocalRotation();
        restCaptured_ = true;
    }
}

void Animator::Start() {
    CaptureRestPose();
}

void Animator::Update() {
    Advance(Time::deltaTime());
}

void Animator::OnDisable() {
    // A stopped controller leaves its model at rest rather than mid-step.
    if (Transform* body = Body(); body && restCaptured_) {
        body->SetLocalPosition(restPosition_);
        body->SetLocalRotation(restRotation_);
    }
}

void Animator::Advance(float deltaTime) {
    // Speed scales state times and holds too: at speed 2, a hold of 1 second ends after half a
    // second.
    const float step = deltaTime * speed_;
    for (size_t i = 0; i < layers_.size(); ++i) {
        LayerState& layer = layers_[i];
        layer.time += step;
        if (layer.held && layer.heldFor > 0) {
            layer.heldFor -= step;
            if (layer.heldFor <= 0)
                layer.held = false;
        }
        // Checked after the hold has been counted down, so a hold that ends in this step gives way
        // at once. Other layers keep their last state name.
        if (i == 0 && !layer.held) {
            const bool walking = GetFloat(motion_.walkParameter) > motion_.walkThreshold;
            const char* state = walking ? kWalkState : kIdleState;
            if (layer.state != state) {
                layer.state = state;
                layer.time = 0;
            }
        }
    }
    ApplyMotion(step);
}

void Animator::ApplyMotion(float step) {
    // Retries on later frames when Start found no body, for example because the child was added
    // afterwards.
    if (!restCaptured_)
        CaptureRestPose();
    Transform* body = Body();
    if (!body)
        return;
    const float walkSpeed = GetFloat(motion_.walkParameter);
    // Layer 0 always exists, as the list starts with one layer and only grows. Any state other
    // than "Walk", including a played one, gets the idle sway.
    const bool walking = layers_[0].state == kWalkState;
    glm::vec3 offset(0.0f);
    glm::vec3 euler(0.0f);
    if (walking) {
        // The phase stays below 1 in size, which preserves float precision. At speed 2, 1.6 cycles
        // per unit and a step of 0.1, it moves on by 0.32.
        walkPhase_ = std::fmod(walkPhase_ + walkSpeed * motion_.stepsPerUnit * step, 1.0f);
        // Two footfalls per cycle: the body rises twice.
        offset.y = motion_.bobHeight * std::abs(std::sin(walkPhase_ * glm::two_pi<float>()));
        // The lean is full from speed 4 upwards; at speed 2, 6 degrees become 3.
        euler.x = motion_.leanDegrees * glm::clamp(walkSpeed / 4.0f, 0.0f, 1.0f);
        euler.z = motion_.leanDegrees * 0.4f * std::sin(walkPhase_ * glm::two_pi<float>());
    } else {
        swayPhase_ = std::fmod(swayPhase_ + motion_.swayPerSecond * step, 1.0f);
        euler.z = motion_.swayDegrees * std::sin(swayPhase_ * glm::two_pi<float>());
        // The sine term runs from 0 to 2, so a bob height of 0.08 lifts the body by 0 to 0.024 and
        // never sinks it below rest.
        offset.y = motion_.bobHeight * 0.15f * (1.0f + std::sin(swayPhase_ * glm::two_pi<float>() * 2.0f));
    }
    offset.y += lift_;
    body->SetLocalPosition(restPosition_ + offset);
    // Multiplying on the right applies the lean and sway in the body's own rest axes.
    body->SetLocalRotation(restRotation_ * QuaternionFromEuler(euler));
}

}  // namespace platform
