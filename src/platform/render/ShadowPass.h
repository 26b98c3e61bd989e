#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "platform/render/ShaderProgram.h"

namespace platform {

class Light;

// The sun's shadow map: the opaque casters drawn as depth seen from the sun, read by the frame's shaders with
// filtered comparisons. Needs a current GL context for its whole life.
class ShadowPass {
public:
    ShadowPass();
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    // Makes the map this many texels a side; false when the driver cannot draw one, which holds from then on.
    bool Prepare(int resolution);
    // An orthographic view along the light's direction over the square of its shadow distance around the
    // point the camera looks at.
    glm::mat4 LightViewProjection(const Light& light, glm::vec3 lightDirection, glm::vec3 cameraPosition,
                                  glm::vec3 cameraForward) const;

    // Draws the casters into the map and brings the caller's framebuffer and viewport back. drawCasters
    // draws the merged meshes with the first program and the instanced ones with the second; both already
    // hold the light's view.
    using DrawCasters = std::function<void(const ShaderProgram& merged, const ShaderProgram& instanced)>;
    void Draw(const glm::mat4& lightViewProjection, const DrawCasters& drawCasters);

    // The map, for the lit shaders' shadow sampler; always a comparison texture, also before the first map.
    unsigned Texture() const { return texture_; }

private:
    void Allocate(int resolution);

    ShaderProgram mergedProgram_;
    ShaderProgram instancedProgram_;
    int mergedViewProjection_ = -1;
    int instancedViewProjection_ = -1;
    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
    int resolution_ = 0;
    bool unavailable_ = false;
};

}  // namespace platform
