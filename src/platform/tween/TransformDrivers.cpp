/*
 * Drives a Transform's position, scale and rotation from tween frames. In each driver Begin
 * captures the start value from the transform and settles the end value, and Apply then computes
 * the pose from those two and the frame alone, so frames can be rendered in any order. Begin must
 * come before Apply, and a relative Begin adds the start onto the stored end, so running it twice
 * would add it twice. The transform is held by reference and must outlive the driver.
 */
#include "platform/tween/TransformDrivers.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"

namespace platform {

void VectorPropertyDriver::Begin(bool relative) {
    start_ = Read();
    if (axis_ == kAllAxes) {
        if (relative)
            end_ += start_;
        return;
    }
    // One axis moves; the others follow whatever else moves them.
    const float end = relative ? start_[axis_] + end_[axis_] : end_[axis_];
    // Start and end agree on the other axes, leaving only the chosen one with a change.
    end_ = start_;
    end_[axis_] = end;
}

void VectorPropertyDriver::Apply(const TweenFrame& frame) {
    const glm::vec3 value = TweenMath<glm::vec3>::At(start_, end_, frame.eased, frame.cycle);
    if (axis_ == kAllAxes) {
        Write(value);
        return;
    }
    // Reads the vector afresh so that changes made to the other axes since the last frame survive
    // the write.
    glm::vec3 current = Read();
    current[axis_] = value[axis_];
    Write(current);
}

glm::vec3 VectorPropertyDriver::Read() const {
    switch (property_) {
        case Property::Position:
            return transform_.Position();
        case Property::LocalPosition:
            return transform_.LocalPosition();
        case Property::LocalScale:
            return transform_.LocalScale();
    }
    return {};
}

void VectorPropertyDriver::Write(glm::vec3 value) {
    switch (property_) {
        case Property::Position:
            transform_.SetPosition(value);
            break;
        case Property::LocalPosition:
            transform_.SetLocalPosition(value);
            break;
        case Property::LocalScale:
            transform_.SetLocalScale(value);
            break;
    }
}

RotationDriver::RotationDriver(Transform& transform, bool local, glm::quat end)
    : transform_(transform), local_(local), mode_(RotateMode::Fast), end_(end) {}

// Keeps the end both as a quaternion, used by the Fast mode, and as raw angles, used by the other
// two, because a quaternion cannot tell 360 degrees from none.
RotationDriver::RotationDriver(Transform& transform, bool local, glm::vec3 endEulerDegrees, RotateMode mode)
    : transform_(transform),
      local_(local),
      mode_(mode),
      end_(QuaternionFromEuler(endEulerDegrees)),
      endEuler_(endEulerDegrees) {}

void RotationDriver::Begin(bool relative) {
    start_ = Read();
    startEuler_ = EulerFromQuaternion(start_);
    if (!relative)
        return;
    // Multiplying on the right applies the offset about the object's own axes, after the start
    // rotation.
    end_ = start_ * end_;
    endEuler_ += startEuler_;
}

void RotationDriver::Apply(const TweenFrame& frame) {
    // Whole cycles add to the eased part so that the turn goes on growing: cycle 2 with eased 0.5
    // gives 2.5 times the change.
    const float amount = frame.eased + static_cast<float>(frame.cycle);
    switch (mode_) {
        case RotateMode::Fast:
            Write(TweenMath<glm::quat>::At(start_, end_, frame.eased, frame.cycle));
            break;
        case RotateMode::FastBeyond360:
            // Angles are interpolated as plain numbers: from 0 to 720 degrees, an amount of 0.25
            // gives 180, where a quaternion end would show no turn at all.
            Write(QuaternionFromEuler(startEuler_ + (endEuler_ - startEuler_) * amount));
            break;
        case RotateMode::LocalAxisAdd:
            Write(start_ * QuaternionFromEuler(endEuler_ * amount));
            break;
    }
}

glm::quat RotationDriver::Read() const {
    return local_ ? transform_.LocalRotation() : transform_.Rotation();
}

void RotationDriver::Write(glm::quat rotation) {
    if (local_) {
        transform_.SetLocalRotation(rotation);
    } else {
        transform_.SetRotation(rotation);
    }
}

void LookAtDriver::Begin(bool /*relative*/) {
    start_ = transform_.Rotation();
    end_ = start_;
    const glm::vec3 direction = target_ - transform_.Position();
    // A target closer than about one millionth of a unit gives no usable direction, so the object
    // keeps its start rotation throughout.
    if (glm::dot(direction, direction) < 1e-12f)
        return;
    end_ = LookRotation(direction, up_);
    if (constraint_ == AxisConstraint::None)
        return;
    // X, Y and Z follow one another in the enum, so the difference is the vector index 0, 1 or 2.
    const int axis = static_cast<int>(constraint_) - static_cast<int>(AxisConstraint::X);
    // Starts from the present angles and takes just the one from the full look rotation, which
    // leaves the other two as they were.
    glm::vec3 angles = EulerFromQuaternion(start_);
    angles[axis] = EulerFromQuaternion(end_)[axis];
    end_ = QuaternionFromEuler(angles);
}

void LookAtDriver::Apply(const TweenFrame& frame) {
    transform_.SetRotation(TweenMath<glm::quat>::At(start_, end_, frame.eased, frame.cycle));
}

void JumpDriver::Begin(bool relative) {
    start_ = local_ ? transform_.LocalPosition() : transform_.Position();
    if (relative)
        end_ += start_;
}

void JumpDriver::Apply(const TweenFrame& frame) {
    glm::vec3 position = TweenMath<glm::vec3>::At(start_, end_, frame.eased, frame.cycle);
    // Uses plain progress where the line above uses the eased value, so the hops stay evenly timed
    // whatever the ease.
    position.y += HopHeight(frame.progress, power_, jumps_);
    if (local_) {
        transform_.SetLocalPosition(position);
    } else {
        transform_.SetPosition(position);
    }
}

float JumpDriver::HopHeight(float t, float power, int jumps) {
    if (jumps <= 0)
        return 0.0f;
    const float hops = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(jumps);
    // Capped at the last hop so that t = 1 counts as its end, phase 1, and not as the start of a
    // further one.
    const float hop = std::min(std::floor(hops), static_cast<float>(jumps - 1));
    const float phase = hops - hop;
    // With 2 jumps and power 3, t = 0.25 gives hops 0.5 and phase 0.5, the peak of 3; t = 0.5
    // starts the second hop at height 0.
    if (phase < 0.5f)
        return power * EvaluateEase(Ease::OutQuad, 2.0f * phase);
    return power * (1.0f - EvaluateEase(Ease::InQuad, 2.0f * phase - 1.0f));
}

}  // namespace platform
