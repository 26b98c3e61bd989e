#pragma once

#include <cstdint>

namespace platform {

// Easing curves of a tween: how the progress of a cycle maps onto the way from start to end.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Every tween that names no ease moves with quadratic ease-out.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased value for progress t (clamped to [0, 1]); 0 maps to 0 and 1 to 1 for every curve.
float EvaluateEase(Ease ease, float t);

}  // namespace platform
