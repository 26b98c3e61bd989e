#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/tween/TweenDriver.h"

namespace platform {

class Transform;

// How a rotation tween travels to its end angles.
enum class RotateMode : uint8_t {
    Fast,           // the shortest way to the end rotation
    FastBeyond360,  // through the Euler angles, so 360 degrees and more are full turns
    LocalAxisAdd,   // adds the angles about the object's own axes on top of the start rotation
};

// Limits a look-at tween to turning about one axis (only that Euler angle changes).
enum class AxisConstraint : uint8_t { None, X, Y, Z };

// Position, local position or local scale, whole or one axis of it.
class VectorPropertyDriver final : public TweenDriver {
public:
    enum class Property : uint8_t { Position, LocalPosition, LocalScale };
    static constexpr int kAllAxes = -1;

    VectorPropertyDriver(Transform& transform, Property property, glm::vec3 end, int axis = kAllAxes)
        : transform_(transform), property_(property), axis_(axis), end_(end) {}

    void Begin(bool relative) override;
    void Apply(const TweenFrame& frame) override;

private:
    glm::vec3 Read() const;
    void Write(glm::vec3 value);

    Transform& transform_;
    Property property_;
    int axis_;
    glm::vec3 start_{0.0f};
    glm::vec3 end_;
};

class RotationDriver final : public TweenDriver {
public:
    RotationDriver(Transform& transform, bool local, glm::quat end);
    RotationDriver(Transform& transform, bool local, glm::vec3 endEulerDegrees, RotateMode mode);

    void Begin(bool relative) override;
    void Apply(const TweenFrame& frame) override;

private:
    glm::quat Read() const;
    void Write(glm::quat rotation);

    Transform& transform_;
    bool local_;
    RotateMode mode_;
    glm::quat start_{1, 0, 0, 0};
    glm::quat end_{1, 0, 0, 0};
    glm::vec3 startEuler_{0.0f};
    glm::vec3 endEuler_{0.0f};
};

// Turns the object to face a world point, taken as it stands when the tween starts.
class LookAtDriver final : public TweenDriver {
public:
    LookAtDriver(Transform& transform, glm::vec3 worldTarget, AxisConstraint constraint, glm::vec3 up)
        : transform_(transform), target_(worldTarget), constraint_(constraint), up_(up) {}

    void Begin(bool relative) override;
    void Apply(const TweenFrame& frame) override;

private:
    Transform& transform_;
    glm::vec3 target_;
    AxisConstraint constraint_;
    glm::vec3 up_;
    glm::quat start_{1, 0, 0, 0};
    glm::quat end_{1, 0, 0, 0};
};

// Straight to the end point across the ground (with the tween's ease), hopping on the way: each hop
// rises `power` above the line from start height to end height with quadratic ease-out and falls back
// with quadratic ease-in, the hops evenly spread over the tween's plain time.
class JumpDriver final : public TweenDriver {
public:
    JumpDriver(Transform& transform, bool local, glm::vec3 end, float power, int jumps)
        : transform_(transform), local_(local), end_(end), power_(power), jumps_(jumps < 0 ? 0 : jumps) {}

    void Begin(bool relative) override;
    void Apply(const TweenFrame& frame) override;

    // Height above the straight line at linear progress t.
    static float HopHeight(float t, float power, int jumps);

private:
    Transform& transform_;
    bool local_;
    glm::vec3 start_{0.0f};
    glm::vec3 end_;
    float power_;
    int jumps_;
};

}  // namespace platform
