#pragma once

#include <glm/glm.hpp>

namespace platform {

template <typename T>
class FieldList;

// A flat colour, lit by the scene's light or not. An alpha below 1 draws the object see-through,
// after the opaque ones, farthest first; see-through objects cast no shadow.
struct Material {
    static void Fields(FieldList<Material>& f);

    glm::vec4 color{1.0f};
    bool lit = true;
    bool castsShadows = true;
    // Slow bands of light drifting over the surface (water), from 0 (none) to 1.
    float ripple = 0.0f;

    bool IsTransparent() const { return color.a < 0.999f; }
    friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace platform
