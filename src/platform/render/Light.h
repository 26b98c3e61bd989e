#pragma once

#include <glm/glm.hpp>

#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/LiveComponents.h"

namespace platform {

// The scene's directional light (the sun): it shines along its object's +Z and casts the scene's
// shadows. The first active one is used.
class Light : public Component, public Listed<Light> {
public:
    static void Fields(FieldList<Light>& f);

    glm::vec3 Color() const { return color_; }
    void SetColor(glm::vec3 color) { color_ = color; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }

    // A shadow map with soft edges, drawn over the square of ShadowDistance around the point the camera
    // looks at.
    bool Shadows() const { return shadows_; }
    void SetShadows(bool shadows) { shadows_ = shadows; }
    // 0 leaves shadowed ground fully lit, 1 leaves it only the ambient light.
    float ShadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float strength) { shadowStrength_ = glm::clamp(strength, 0.0f, 1.0f); }
    // Half the side of the shadowed square, in world units.
    float ShadowDistance() const { return shadowDistance_; }
    void SetShadowDistance(float distance) { shadowDistance_ = glm::max(distance, 1.0f); }
    // Texels along one side of the shadow map; the soft edge is about three texels wide.
    int ShadowResolution() const { return shadowResolution_; }
    void SetShadowResolution(int texels) { shadowResolution_ = glm::clamp(texels, 256, 4096); }

private:
    glm::vec3 color_{1.0f, 0.96f, 0.9f};
    float intensity_ = 1.0f;
    bool shadows_ = true;
    float shadowStrength_ = 0.7f;
    float shadowDistance_ = 30.0f;
    int shadowResolution_ = 1024;
};

// Scene-wide look: the light that reaches every surface from the sky above and the ground below
// (surfaces blend the two by how far they face up), and distance fog.
struct RenderSettings {
    glm::vec3 skyAmbient{0.5f, 0.55f, 0.62f};
    glm::vec3 groundAmbient{0.34f, 0.33f, 0.3f};
    bool fog = true;
    glm::vec3 fogColor{0.49f, 0.73f, 0.89f};
    float fogStart = 60.0f;  // from the camera; past where a following camera keeps the player
    float fogEnd = 160.0f;
};

// Gives its scene the RenderSettings it holds, from a scene file; a scene without one gets the defaults.
// The first active one is used.
class RenderEnvironment : public Component, public Listed<RenderEnvironment>, public RenderSettings {
public:
    static void Fields(FieldList<RenderEnvironment>& f);

    const RenderSettings& Settings() const { return *this; }
};

}  // namespace platform
