#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/tween/TransformDrivers.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenService.h"

namespace platform {

class Transform;

// The running engine's tweening service.
TweenService& Tweens();

// Tweens of a transform are filed under it (Tweens().Kill(transform)) and stop once its object is
// destroyed. Start values are read when the tween starts, after its delay.
Tween DOMove(Transform& transform, glm::vec3 end, float duration);
Tween DOMoveX(Transform& transform, float end, float duration);
Tween DOMoveY(Transform& transform, float end, float duration);
Tween DOMoveZ(Transform& transform, float end, float duration);
Tween DOLocalMove(Transform& transform, glm::vec3 end, float duration);
Tween DOLocalMoveX(Transform& transform, float end, float duration);
Tween DOLocalMoveY(Transform& transform, float end, float duration);
Tween DOLocalMoveZ(Transform& transform, float end, float duration);
// Local scale.
Tween DOScale(Transform& transform, glm::vec3 end, float duration);
Tween DOScale(Transform& transform, float uniformEnd, float duration);
Tween DORotate(Transform& transform, glm::vec3 endEulerDegrees, float duration,
               RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& transform, glm::vec3 endEulerDegrees, float duration,
                    RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform& transform, glm::quat end, float duration);
Tween DOLocalRotateQuaternion(Transform& transform, glm::quat end, float duration);
Tween DOLookAt(Transform& transform, glm::vec3 worldTarget, float duration,
               AxisConstraint constraint = AxisConstraint::None, glm::vec3 up = {0, 1, 0});
Tween DOJump(Transform& transform, glm::vec3 end, float power, int numJumps, float duration);
Tween DOLocalJump(Transform& transform, glm::vec3 localEnd, float power, int numJumps, float duration);

// Any float property, e.g. a colour's alpha kept as a float.
Tween DOFloat(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
// The alpha of an RGBA colour; the other channels are left as they are.
Tween DOFade(std::function<glm::vec4()> getColor, std::function<void(glm::vec4)> setColor, float endAlpha,
             float duration);
Tween DOValue(float from, float to, float duration, std::function<void(float)> onValue);
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);

}  // namespace platform
