/*
 * Lays out labels and world-space canvases as flat quads and lets a model matrix place them in the
 * world. Both loops refill the same quad list and hand it to the painter with the view-projection
 * times that matrix, so each label or canvas is drawn separately, labels first. The painter's
 * results add up to the returned count.
 */
#include "platform/render/WorldUiPass.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/QuadPainter.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiBatch.h"

namespace platform {

int WorldUiPass::Draw(const Scene& scene, const Camera& camera, const std::vector<Canvas*>& canvases,
                      const glm::mat4& viewProjection) {
    int drawCalls = 0;
    // Labels floating in the world, outside any canvas.
    for (const TextLabel* label : scene.Live().Of<TextLabel>()) {
        if (!label->IsActiveAndEnabled() || label->InCanvas())
            continue;
        const auto& font = label->GetFont();
        if (!font || label->Text().empty() || label->Color().a <= 0)
            continue;
        const Transform& transform = label->GetTransform();
        glm::mat4 model = glm::translate(glm::mat4(1.0f), transform.Position());
        // A billboard copies the camera's rotation instead of aiming at its position, so it stays
        // parallel to the view plane even off centre.
        model *= glm::mat4_cast(label->Billboard() ? camera.GetTransform().Rotation() : transform.Rotation());
        // Multiplied last, so it acts on the glyph corners first: font units become world units
        // before rotation and translation.
        model = glm::scale(model, transform.LossyScale() * TextLabel::kWorldUnitsPerFontUnit);
        quads_.clear();
        for (const GlyphQuad& glyph : label->LayoutGlyphs().glyphs) {
            UiQuad quad;
            // Corners run around the rectangle: min (0,0) and max (2,3) give (0,0), (0,3), (2,3),
            // (2,0).
            quad.corners[0] = glyph.min;
            quad.corners[1] = {glyph.min.x, glyph.max.y};
            quad.corners[2] = glyph.max;
            quad.corners[3] = {glyph.max.x, glyph.min.y};
            quad.uvMin = glyph.uvMin;
            quad.uvMax = glyph.uvMax;
            quad.color = label->Color();
            quad.texture = font->Atlas().get();
            quads_.push_back(quad);
        }
        drawCalls += painter_.Draw(quads_, viewProjection * model);
    }
    // Canvases placed in the world (progress bars above creatures).
    for (const Canvas* canvas : canvases) {
        // A nested canvas takes its mode and placement from its root.
        if (canvas->RootCanvas().RenderMode() != CanvasRenderMode::WorldSpace)
            continue;
        quads_.clear();
        CollectCanvasQuads(*canvas, quads_);
        const Transform& placement = canvas->RootCanvas().GetTransform();
        glm::mat4 model = placement.LocalToWorldMatrix();
        // Rebuilt from parts so the camera's rotation replaces the canvas's own while position and
        // scale stay.
        if (canvas->RootCanvas().Billboard()) {
            model = glm::translate(glm::mat4(1.0f), placement.Position()) *
                    glm::mat4_cast(camera.GetTransform().Rotation()) *
                    glm::scale(glm::mat4(1.0f), placement.LossyScale());
        }
        drawCalls += painter_.Draw(quads_, viewProjection * model);
    }
    return drawCalls;
}

}  // namespace platform
