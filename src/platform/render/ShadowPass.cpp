#include "platform/render/ShadowPass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/log/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/Light.h"
#include "platform/render/RenderPrograms.h"

namespace platform {

ShadowPass::ShadowPass()
    : mergedProgram_(LinkProgram(RenderProgram::ShadowMerged)),
      instancedProgram_(LinkProgram(RenderProgram::ShadowInstanced)),
      mergedViewProjection_(mergedProgram_.Uniform("uViewProjection")),
      instancedViewProjection_(instancedProgram_.Uniform("uViewProjection")) {
    glGenTextures(1, &texture_);
    glGenFramebuffers(1, &framebuffer_);
    // A comparison texture from the start, so the lit shaders' shadow sampler always reads one (WebGL 2
    // refuses a draw whose shadow sampler has none), with or without a shadow this frame.
    Allocate(1);
}

ShadowPass::~ShadowPass() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

bool ShadowPass::Prepare(int resolution) {
    if (unavailable_)
        return false;
    if (resolution_ == resolution)
        return true;
    Allocate(resolution);
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // No colour: glDrawBuffers and glReadBuffer, unlike glDrawBuffer, exist in OpenGL ES 3.0 too.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    if (!complete) {
        // Blob shadows stand in from now on.
        Log("Renderer: no shadow map on this GL driver; drawing blob shadows instead");
        unavailable_ = true;
    }
    return complete;
}

void ShadowPass::Allocate(int resolution) {
    resolution_ = resolution;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a comparison is a 2x2 soft edge for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// The square moves in whole texels, so shadow edges do not crawl as the camera follows.
glm::mat4 ShadowPass::LightViewProjection(const Light& light, glm::vec3 lightDirection,
                                          glm::vec3 cameraPosition, glm::vec3 cameraForward) const {
    const float reach = light.ShadowDistance();
    glm::vec3 focus = cameraPosition + cameraForward * reach;
    if (cameraForward.y < -0.05f) {
        const float toGround = -cameraPosition.y / cameraForward.y;
        if (toGround > 0.0f)
            focus = cameraPosition + cameraForward * std::min(toGround, reach * 3.0f);
    }
    const glm::vec3 up = std::abs(lightDirection.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(-lightDirection * reach * 2.0f, glm::vec3(0.0f), up);
    const float texel = 2.0f * reach / static_cast<float>(resolution_);
    glm::vec3 centre = glm::vec3(view * glm::vec4(focus, 1.0f));
    centre.x = std::floor(centre.x / texel) * texel;
    centre.y = std::floor(centre.y / texel) * texel;
    const glm::mat4 projection =
        glm::ortho(centre.x - reach, centre.x + reach, centre.y - reach, centre.y + reach,
                   -centre.z - reach * 2.0f, -centre.z + reach * 2.0f);
    return projection * view;
}

void ShadowPass::Draw(const glm::mat4& lightViewProjection, const DrawCasters& drawCasters) {
    GLint framebuffer = 0;
    GLint viewport[4];
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, resolution_, resolution_);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Pushed away from the sun by the slope, so lit surfaces do not shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    mergedProgram_.Use();
    glUniformMatrix4fv(mergedViewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    instancedProgram_.Use();
    glUniformMatrix4fv(instancedViewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    drawCasters(mergedProgram_, instancedProgram_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

}  // namespace platform
