#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>

#include "platform/scene/Object.h"

namespace platform {

class Scene;
class Transform;

// The world placements of what is drawn (mesh renderers and cameras) at the end of the last two
// simulation steps. A frame drawn between steps shows each of them part of the way from the older
// placement to the newer one, so motion is smooth on a screen faster or slower than the step.
class PoseHistory {
public:
    // Called after every simulation step.
    void Capture(const Scene& scene);
    // 0 draws the placements of the step before last, 1 those of the last step.
    void SetBlend(float blend) { blend_ = blend; }
    // Forgets every placement; drawing shows the live ones until two steps are captured again.
    void Clear();

    // The placement to draw: the blend for a transform seen at both steps, else its live matrix.
    glm::mat4 Blended(const Transform& transform) const;

private:
    struct Entry {
        ObjectId owner;  // an object made where a destroyed one was must not blend from its placement
        uint64_t step = 0;
        glm::mat4 previous{1.0f};
        glm::mat4 current{1.0f};
    };
    void Record(const Transform& transform);

    std::unordered_map<const Transform*, Entry> entries_;
    uint64_t step_ = 0;
    float blend_ = 1.0f;
};

}  // namespace platform
