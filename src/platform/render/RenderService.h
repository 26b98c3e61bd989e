#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineService.h"
#include "platform/render/Gizmos.h"
#include "platform/render/PoseHistory.h"

namespace platform {

class Mesh;
class Renderer;
class Scene;

// Draws the scene in the engine's render hook while a window has given it a GL context; does nothing
// otherwise (headless runs), so components keep their data without drawing.
class RenderService : public EngineService {
public:
    explicit RenderService(Scene& scene);
    ~RenderService() override;

    // The window calls these around the life of its GL context.
    void AttachGraphics(glm::ivec2 framebufferSize, float pixelDensity);
    void DetachGraphics();
    bool HasGraphics() const { return renderer_ != nullptr; }
    // Whether anything draws at all (a render service has a GL context): work only a drawing needs
    // (textures made on the CPU) can wait until it does.
    static bool Drawing();
    void SetFramebufferSize(glm::ivec2 size, float pixelDensity);

    void SetOverlayLines(std::vector<std::string> lines) { overlay_ = std::move(lines); }
    // Waits for the GPU at the end of Render, so its time includes the drawing itself (measurements).
    void SetFinishEachFrame(bool finish) { finishEachFrame_ = finish; }
    // Wall-clock seconds the last Render took.
    double LastRenderSeconds() const { return lastRenderSeconds_; }
    Renderer* GetRenderer() const { return renderer_.get(); }
    // The debug view (F4 in the window): the navigation mesh of the running engine laid over the world, and
    // what every active GizmoDrawer draws.
    bool ShowsNavMesh() const { return showNavMesh_; }
    void SetShowNavMesh(bool show) { showNavMesh_ = show; }

    // The placements drawn between simulation steps; the window captures them after every step.
    PoseHistory& Poses() { return poses_; }

    void Render() override;

private:
    Scene& scene_;
    std::unique_ptr<Renderer> renderer_;
    glm::ivec2 framebufferSize_{0};
    float pixelDensity_ = 1.0f;
    std::vector<std::string> overlay_;
    double lastRenderSeconds_ = 0;
    bool finishEachFrame_ = false;
    bool showNavMesh_ = false;
    std::unique_ptr<Mesh> navMesh_;  // the debug view's copy, rebuilt when the navigation mesh is
    uint64_t navMeshBuild_ = 0;
    Gizmos gizmos_;  // the debug view's drawing of this frame
    PoseHistory poses_;

    const Mesh* CurrentNavMesh();
};

}  // namespace platform
