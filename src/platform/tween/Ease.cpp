/*
 * Maps linear progress to eased progress for each curve, with no state, so the same input gives
 * the same output. EvaluateEase clamps the progress and picks a curve; most curves are written
 * once as an ease-in, and Out and InOut derive the other two forms by flipping and joining it.
 * Sine, quadratic, elastic and bounce have some forms written out directly. Back and elastic
 * curves leave the range 0 to 1 on the way, so callers must accept values outside it.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
// The in-out form squeezes each half into half the time and height, so it uses a larger overshoot,
// about 2.595.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

// Four parabolas of equal curvature, each shifted to its own low point and raised so that
// neighbours meet at 1. At t = 1 the last gives 7.5625 * (0.125 / 2.75)^2 + 0.984375 = 0.015625 +
// 0.984375 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Ease-in-out built from an ease-in curve: the first half eases in, the second mirrors it.
template <typename In>
float InOut(float t, In in) {
    // With a cubic at t = 0.75 the second half evaluates in(0.5) = 0.125 and returns 1 - 0.0625 =
    // 0.9375.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

// Turns an ease-in by half a turn about the middle of the curve, so its slow start becomes a slow
// end.
template <typename In>
float Out(float t, In in) {
    return 1.0f - in(1.0f - t);
}

float InPower(float t, int power) {
    float result = t;
    for (int i = 1; i < power; ++i)
        result *= t;
    return result;
}

float InSine(float t) {
    return 1.0f - std::cos(t * kPi * 0.5f);
}
float InExpo(float t) {
    // The power alone gives about 0.001 at zero, so the start is pinned to exactly 0.
    return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
}
float InCirc(float t) {
    // The lower bound keeps the root from turning into NaN should t exceed 1.
    return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
}
float InBack(float t) {
    // Negative while t is below about 0.63, which is the pull back before the move; t = 0.5 gives
    // about -0.088.
    return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
}
float InBackInOut(float t) {
    return t * t * ((kBackInOutOvershoot + 1.0f) * t - kBackInOutOvershoot);
}

float InElastic(float t) {
    // The ends are returned as they are because the formula gives about -0.0005 at t = 0, not 0.
    if (t <= 0.0f || t >= 1.0f)
        return t;
    return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
}

// Written out rather than built with InOut because its wave has a different period. Both halves
// meet at t = 0.5, where the wave is -1 and each side gives 0.5.
float InOutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f)
        return t;
    const float wave = std::sin((20.0f * t - 11.125f) * (2.0f * kPi / 4.5f));
    return t < 0.5f ? -0.5f * std::exp2(20.0f * t - 10.0f) * wave
                    : 0.5f * std::exp2(10.0f - 20.0f * t) * wave + 1.0f;
}

float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    // Only the input is limited; the result may still overshoot.
    t = std::clamp(t, 0.0f, 1.0f);
    const auto quad = [](float x) { return InPower(x, 2); };
    const auto cubic = [](float x) { return InPower(x, 3); };
    const auto quart = [](float x) { return InPower(x, 4); };
    const auto quint = [](float x) { return InPower(x, 5); };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(t * kPi);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            // The same as 1 - (1 - t)^2, multiplied out.
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return InOut(t, quad);
        case Ease::InCubic:
            return cubic(t);
        case Ease::OutCubic:
            return Out(t, cubic);
        case Ease::InOutCubic:
            return InOut(t, cubic);
        case Ease::InQuart:
            return quart(t);
        case Ease::OutQuart:
            return Out(t, quart);
        case Ease::InOutQuart:
            return InOut(t, quart);
        case Ease::InQuint:
            return quint(t);
        case Ease::OutQuint:
            return Out(t, quint);
        case Ease::InOutQuint:
            return InOut(t, quint);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return Out(t, InExpo);
        case Ease::InOutExpo:
            return InOut(t, InExpo);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return Out(t, InCirc);
        case Ease::InOutCirc:
            return InOut(t, InCirc);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return Out(t, InBack);
        case Ease::InOutBack:
            return InOut(t, InBackInOut);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return Out(t, InElastic);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, InBounce);
    }
    // Reached only by a value that names no enumerator, which then moves linearly.
    return t;
}

}  // namespace platform
