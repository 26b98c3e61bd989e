#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/ui/Graphic.h"

namespace platform {

class Camera;
class Canvas;
class QuadPainter;
class Scene;

// The UI that stands in the world, drawn over it with its depth: text labels outside any canvas and the
// world-space canvases (progress bars above creatures), each facing the camera when it asks to.
class WorldUiPass {
public:
    explicit WorldUiPass(QuadPainter& painter) : painter_(painter) {}

    // canvases: this frame's enabled canvases; the screen-space ones are left to the screen pass. Returns
    // the draw calls made.
    int Draw(const Scene& scene, const Camera& camera, const std::vector<Canvas*>& canvases,
             const glm::mat4& viewProjection);

private:
    QuadPainter& painter_;
    std::vector<UiQuad> quads_;  // one label's or canvas's, kept for their capacity
};

}  // namespace platform
