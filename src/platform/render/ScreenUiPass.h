#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

namespace platform {

class Canvas;
class QuadPainter;

// The UI laid over the finished frame: the screen-space canvases in their order, and the text panel of the
// frame statistics. Draws without depth, blended.
class ScreenUiPass {
public:
    explicit ScreenUiPass(QuadPainter& painter) : painter_(painter) {}

    // canvases: this frame's enabled canvases; the world-space ones are the world pass's. size: the
    // framebuffer's, in pixels. Returns the draw calls made.
    int Draw(const std::vector<Canvas*>& canvases, glm::vec2 size);
    // Lines of text on a dark panel at the top-right corner. Returns the draw calls made.
    int DrawTextPanel(const std::vector<std::string>& lines, glm::ivec2 framebufferSize, float pixelDensity);

private:
    QuadPainter& painter_;
    std::vector<UiQuad> quads_;  // one canvas's, kept for their capacity
};

}  // namespace platform
