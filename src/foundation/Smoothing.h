#pragma once

#include <algorithm>

// Moves current towards target like a critically damped spring with the given smoothing time;
// velocity carries the spring's state between calls. The exponential is approximated by a rational
// function, so the step is cheap and stable for any frame time.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    const bool overshot = target - current > 0.0f ? result > target : result <= target;
    if (overshot) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}
