#pragma once

#include <glm/glm.hpp>

#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/LiveComponents.h"

namespace platform {

// The scene's directional light: it shines along its object's +Z. The first active one is used.
class Light : public Component, public Listed<Light> {
public:
    static void Fields(FieldList<Light>& f);

    glm::vec3 Color() const { return color_; }
    void SetColor(glm::vec3 color) { color_ = color; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }

private:
    glm::vec3 color_{1.0f, 0.96f, 0.9f};
    float intensity_ = 1.0f;
};

// Scene-wide look: the light that reaches every surface, and distance fog.
struct RenderSettings {
    glm::vec3 ambientColor{0.42f, 0.45f, 0.5f};
    bool fog = true;
    glm::vec3 fogColor{0.49f, 0.73f, 0.89f};
    float fogStart = 40.0f;
    float fogEnd = 120.0f;

    static RenderSettings& Get();
};

}  // namespace platform
