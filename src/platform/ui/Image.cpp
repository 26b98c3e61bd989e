/*
 * Turns an image's rectangle into one quad in canvas units, or none when it has no rectangle or no
 * fill.
 */
#include "platform/ui/Image.h"

#include "platform/ui/RectTransform.h"

namespace platform {

void Image::BuildQuads(std::vector<UiQuad>& out, float groupAlpha) const {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect || fillAmount_ <= 0)
        return;
    glm::vec2 corners[4];
    rect->GetCanvasCorners(corners);
    UiQuad quad;
    // Shorten the quad along its own x axis for a partial fill.
    quad.corners[0] = corners[0];
    quad.corners[1] = corners[1];
    quad.corners[2] = glm::mix(corners[1], corners[2], fillAmount_);
    quad.corners[3] = glm::mix(corners[0], corners[3], fillAmount_);
    // The texture is cut with the quad, not squeezed: a fill of 0.25 shows its left quarter at
    // normal width.
    quad.uvMax = {fillAmount_, 1.0f};
    quad.color = Color();
    quad.color.a *= groupAlpha;
    quad.texture = texture_.get();
    out.push_back(quad);
}

}  // namespace platform
