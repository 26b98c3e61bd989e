#include "platform/render/RenderService.h"

#include <epoxy/gl.h>

#include <chrono>

#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace platform {

RenderService::RenderService(Scene& scene) : scene_(scene) {}

RenderService::~RenderService() = default;

void RenderService::AttachGraphics(glm::ivec2 framebufferSize, float pixelDensity) {
    renderer_ = std::make_unique<Renderer>();
    SetFramebufferSize(framebufferSize, pixelDensity);
}

void RenderService::DetachGraphics() {
    renderer_.reset();
}

void RenderService::SetFramebufferSize(glm::ivec2 size, float pixelDensity) {
    framebufferSize_ = size;
    pixelDensity_ = pixelDensity;
    Screen::Set(size.x, size.y, pixelDensity);
}

void RenderService::Render() {
    if (!renderer_)
        return;
    const auto start = std::chrono::steady_clock::now();
    renderer_->RenderScene(scene_, framebufferSize_);
    renderer_->RenderOverlay(overlay_, framebufferSize_, pixelDensity_);
    if (finishEachFrame_)
        glFinish();
    lastRenderSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace platform
