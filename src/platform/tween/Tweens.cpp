/*
 * Offers one-call shorthands that start tweens on the current engine's service. The transform
 * functions choose a driver and its arguments and pass through OnTransform, which starts the tween
 * and ties it to the transform and its object. The rest work on plain getters, setters and
 * callbacks and hand them straight to the service. Each returns the Tween, so the caller can go on
 * configuring it.
 */
#include "platform/tween/Tweens.h"

#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"

namespace platform {

namespace {

using Property = VectorPropertyDriver::Property;

// The driver is built in place with the transform as its first argument. The target lets Kill find
// the tween by transform or object; the link makes the service drop it once the owner is
// destroyed.
template <typename Driver, typename... Args>
Tween OnTransform(Transform& transform, float duration, Args&&... args) {
    return Tweens()
        .Start<Driver>(duration, transform, std::forward<Args>(args)...)
        .SetTarget(&transform)
        .SetLink(transform.Owner());
}

Tween Vector(Transform& transform, Property property, glm::vec3 end, float duration,
             int axis = VectorPropertyDriver::kAllAxes) {
    return OnTransform<VectorPropertyDriver>(transform, duration, property, end, axis);
}

// Puts the end value in the chosen component and passes the axis along, so the driver knows which
// one counts: DOMoveY to 3 sends (0, 3, 0) with axis 1.
Tween Axis(Transform& transform, Property property, int axis, float end, float duration) {
    glm::vec3 target(0.0f);
    target[axis] = end;
    return Vector(transform, property, target, duration, axis);
}

}  // namespace

// Looked up on every call and not cached, so it follows whichever engine is current.
TweenService& Tweens() {
    return Engine::Current().Tweens();
}

Tween DOMove(Transform& transform, glm::vec3 end, float duration) {
    return Vector(transform, Property::Position, end, duration);
}

Tween DOMoveX(Transform& transform, float end, float duration) {
    return Axis(transform, Property::Position, 0, end, duration);
}

Tween DOMoveY(Transform& transform, float end, float duration) {
    return Axis(transform, Property::Position, 1, end, duration);
}

Tween DOMoveZ(Transform& transform, float end, float duration) {
    return Axis(transform, Property::Position, 2, end, duration);
}

Tween DOLocalMove(Transform& transform, glm::vec3 end, float duration) {
    return Vector(transform, Property::LocalPosition, end, duration);
}

Tween DOLocalMoveX(Transform& transform, float end, float duration) {
    return Axis(transform, Property::LocalPosition, 0, end, duration);
}

Tween DOLocalMoveY(Transform& transform, float end, float duration) {
    return Axis(transform, Property::LocalPosition, 1, end, duration);
}

Tween DOLocalMoveZ(Transform& transform, float end, float duration) {
    return Axis(transform, Property::LocalPosition, 2, end, duration);
}

Tween DOScale(Transform& transform, glm::vec3 end, float duration) {
    return Vector(transform, Property::LocalScale, end, duration);
}

Tween DOScale(Transform& transform, float uniformEnd, float duration) {
    return DOScale(transform, glm::vec3(uniformEnd), duration);
}

Tween DORotate(Transform& transform, glm::vec3 endEulerDegrees, float duration, RotateMode mode) {
    // The flag after the duration selects local space: false here, true in DOLocalRotate, with the
    // same driver behind both. The jump functions use it the same way.
    return OnTransform<RotationDriver>(transform, duration, false, endEulerDegrees, mode);
}

Tween DOLocalRotate(Transform& transform, glm::vec3 endEulerDegrees, float duration, RotateMode mode) {
    return OnTransform<RotationDriver>(transform, duration, true, endEulerDegrees, mode);
}

Tween DORotateQuaternion(Transform& transform, glm::quat end, float duration) {
    // No RotateMode is passed, since the end is already a quaternion rather than Euler angles.
    return OnTransform<RotationDriver>(transform, duration, false, end);
}

Tween DOLocalRotateQuaternion(Transform& transform, glm::quat end, float duration) {
    return OnTransform<RotationDriver>(transform, duration, true, end);
}

Tween DOLookAt(Transform& transform, glm::vec3 worldTarget, float duration, AxisConstraint constraint,
               glm::vec3 up) {
    return OnTransform<LookAtDriver>(transform, duration, worldTarget, constraint, up);
}

Tween DOJump(Transform& transform, glm::vec3 end, float power, int numJumps, float duration) {
    return OnTransform<JumpDriver>(transform, duration, false, end, power, numJumps);
}

Tween DOLocalJump(Transform& transform, glm::vec3 localEnd, float power, int numJumps, float duration) {
    return OnTransform<JumpDriver>(transform, duration, true, localEnd, power, numJumps);
}

Tween DOFloat(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    // No target or link is set, so Kill by target finds this tween only if the caller sets a
    // target on the result.
    return Tweens().To<float>(std::move(getter), std::move(setter), end, duration);
}

Tween DOFade(std::function<glm::vec4()> getColor, std::function<void(glm::vec4)> setColor, float endAlpha,
             float duration) {
    // getColor is copied here because setAlpha needs it as well.
    auto alpha = [getColor] { return getColor().a; };
    // Reads the colour afresh on every update, so changes made to red, green or blue during the
    // fade survive. With (1, 0, 0, 1) fading to 0, the halfway value writes (1, 0, 0, 0.5).
    auto setAlpha = [getColor, setColor = std::move(setColor)](float value) {
        glm::vec4 color = getColor();
        color.a = value;
        setColor(color);
    };
    return Tweens().To<float>(std::move(alpha), std::move(setAlpha), endAlpha, duration);
}

Tween DOValue(float from, float to, float duration, std::function<void(float)> onValue) {
    // The start is given by the caller, so no property is read when the tween begins.
    return Tweens().Value(from, to, duration, std::move(onValue));
}

Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    return Tweens().DelayedCall(delay, std::move(callback), ignoreTimeScale);
}

}  // namespace platform
