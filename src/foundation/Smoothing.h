#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

// The spring behind SmoothDamp: its stiffness for smoothTime and how much of the offset is left after
// deltaTime. The exponential is approximated by a rational function, so the step is cheap and stable
// for any frame time.
struct SmoothingSpringStep {
    float omega;
    float decay;
};

inline SmoothingSpringStep SmoothingSpring(float smoothTime, float deltaTime) {
    const float omega = 2.0f / std::max(0.0001f, smoothTime);
    const float x = omega * deltaTime;
    return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

// Moves current towards target like a critically damped spring with the given smoothing time;
// velocity carries the spring's state between calls.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    const auto [omega, decay] = SmoothingSpring(smoothTime, deltaTime);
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

// SmoothDamp for angles in degrees: turns the short way round, through 180 at most.
inline float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                             float deltaTime) {
    float difference = std::fmod(target - current, 360.0f);
    if (difference > 180.0f)
        difference -= 360.0f;
    else if (difference < -180.0f)
        difference += 360.0f;
    return SmoothDamp(current, current + difference, velocity, smoothTime, deltaTime);
}

// SmoothDamp for vectors: one spring along the whole difference, so a value that overshoots the target
// stops there.
template <typename Vector>
Vector SmoothDamp(Vector current, Vector target, Vector& velocity, float smoothTime, float deltaTime) {
    const auto [omega, decay] = SmoothingSpring(smoothTime, deltaTime);
    const Vector change = current - target;
    const Vector temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector result = target + (change + temp) * decay;
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = Vector(0.0f);
    }
    return result;
}
