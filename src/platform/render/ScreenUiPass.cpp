/*
 * Turns UI into quads and hands them to the shared painter, with depth testing off and alpha
 * blending on, so later quads cover earlier ones. Canvases are painted in the order given, one
 * batch apiece, while the text panel is a single batch measured directly in framebuffer pixels.
 * Both paths refill the same quad list, so they clear it before adding anything.
 */
#include "platform/render/ScreenUiPass.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Font.h"
#include "platform/render/Gl.h"
#include "platform/render/GlState.h"
#include "platform/render/QuadPainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBatch.h"

namespace platform {

int ScreenUiPass::Draw(const std::vector<Canvas*>& canvases, glm::vec2 size) {
    glDisable(GL_DEPTH_TEST);
    EnableAlphaBlending();
    int drawCalls = 0;
    for (const Canvas* canvas : canvases) {
        // The root decides the mode and the scale, so a nested canvas follows the canvas it sits
        // in.
        const Canvas& root = canvas->RootCanvas();
        if (root.RenderMode() != CanvasRenderMode::ScreenSpaceOverlay)
            continue;
        // Batches can't be joined across canvases, because the projection below depends on the
        // root's scale factor.
        quads_.clear();
        // A size of 1920 by 1080 with a scale factor of 1.5 gives a projection 1280 by 720 units
        // wide and high.
        CollectCanvasQuads(*canvas, quads_);
        // Canvas units to pixels is the scale factor; the framebuffer may differ from the screen size.
        const glm::vec2 units = size / root.ScaleFactor();
        drawCalls += painter_.Draw(quads_, glm::ortho(0.0f, units.x, 0.0f, units.y, -1.0f, 1.0f));
    }
    return drawCalls;
}

int ScreenUiPass::DrawTextPanel(const std::vector<std::string>& lines, glm::ivec2 framebufferSize,
                                float pixelDensity) {
    const auto font = Font::Default();
    if (!font || lines.empty())
        return 0;
    // The projection at the end is in pixels, so lengths grow with density: at 2 the font is 36
    // pixels high and the margin 16.
    const float fontSize = 18.0f * pixelDensity;
    const float lineHeight = font->LineHeight(fontSize);
    const float margin = 8.0f * pixelDensity;
    quads_.clear();
    float width = 0;
    for (const std::string& line : lines)
        width = std::max(width, font->Measure(line, fontSize).x);
    const float height = lineHeight * static_cast<float>(lines.size());
    // Bottom-left: a game's top band holds its counters and its bottom centre its hints, on either
    // screen shape, so the corner below is where the figures cover nothing.
    const float top = margin * 2 + height;
    UiQuad panel;
    const float left = margin * 2;
    // Corners run bottom-left, top-left, top-right, bottom-right. At density 1 the panel spans x
    // from 8 to width + 24 and y from 8 to height + 16.
    panel.corners[0] = {left - margin, top - height - margin};
    panel.corners[1] = {left - margin, top};
    panel.corners[2] = {left + margin + width, top};
    panel.corners[3] = {left + margin + width, top - height - margin};
    panel.color = {0, 0, 0, 0.6f};
    // Goes in ahead of the glyphs, so that the text blends over the panel.
    quads_.push_back(panel);
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLayout layout = font->Layout(lines[i], fontSize, 0, false);
        const glm::vec2 origin(left, top - margin * 0.5f - lineHeight * static_cast<float>(i));
        for (const GlyphQuad& glyph : layout.glyphs) {
            UiQuad quad;
            quad.corners[0] = origin + glyph.min;
            quad.corners[1] = origin + glm::vec2(glyph.min.x, glyph.max.y);
            quad.corners[2] = origin + glyph.max;
            quad.corners[3] = origin + glm::vec2(glyph.max.x, glyph.min.y);
            quad.uvMin = glyph.uvMin;
            quad.uvMax = glyph.uvMax;
            quad.texture = font->Atlas().get();
            quads_.push_back(quad);
        }
    }
    glDisable(GL_DEPTH_TEST);
    EnableAlphaBlending();
    return painter_.Draw(quads_, glm::ortho(0.0f, static_cast<float>(framebufferSize.x), 0.0f,
                                            static_cast<float>(framebufferSize.y)));
}

}  // namespace platform
