/*
 * Draws a panel's rounded body, rim and shadow into a texture on the CPU, and picks the textures
 * of named icons. RoundedPanel draws in Start and again in LateUpdate once its rectangle differs
 * from drawnSize_; both wait until the render service is drawing. Redraw measures each pixel's
 * distance to the body and to the shifted shadow, then blends the two into one colour and alpha.
 * UiIcon takes a library icon in Awake, and Start replaces it if a catalogued species uses the
 * same icon name.
 */
#include "ui/RoundedPanel.h"

#include <algorithm>
#include <cmath>

#include "creatures/CreatureData.h"
#include "creatures/SpeciesIcon.h"
#include "foundation/GameManager.h"
#include "platform/render/RenderService.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/IconLibrary.h"

namespace {

// Signed distance from p to a rounded box of half size `half` and corner `radius` (negative inside).
float RoundedBoxDistance(glm::vec2 p, glm::vec2 half, float radius) {
    // With half size (50, 30) and radius 10, the point (50, 0) gives q = (10, -20) and distance 0,
    // on the edge; the centre gives q = (-40, -20) and distance -30.
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

uint8_t Byte(float value) {
    return static_cast<uint8_t>(std::lround(glm::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

glm::vec4 RoundedPanel::BodyRect() const {
    const platform::RectTransform* rect = GetComponent<platform::RectTransform>();
    if (!rect)
        return glm::vec4(0.0f);
    const platform::RectTransform::Rect own = rect->GetRect();
    // Must match the inset in Redraw, or the reported body drifts from the drawn one. The quarter
    // limit leaves the body at least half of each side: 40 units wide with a shadow of 12 insets
    // by 10 and keeps 20.
    const float inset = std::min({shadowSize, own.size.x * 0.25f, own.size.y * 0.25f});
    return {own.min.x + inset, own.min.y + inset, own.size.x - 2 * inset, own.size.y - 2 * inset};
}

void RoundedPanel::Start() {
    if (!platform::RenderService::Drawing())
        return;
    if (const auto* rect = GetComponent<platform::RectTransform>())
        Redraw(rect->Size());
}

// Only a drawing shows the texture; without one it is made when drawing starts.
void RoundedPanel::LateUpdate() {
    if (!platform::RenderService::Drawing())
        return;
    const auto* rect = GetComponent<platform::RectTransform>();
    // Half a unit of tolerance spares a full redraw for tiny layout changes. drawnSize_ starts at
    // -1, so a panel that Start skipped still gets its first drawing here.
    if (rect && glm::any(glm::greaterThan(glm::abs(rect->Size() - drawnSize_), glm::vec2(0.5f))))
        Redraw(rect->Size());
}

void RoundedPanel::Redraw(glm::vec2 size) {
    drawnSize_ = size;
    auto* image = GetComponent<platform::Image>();
    if (!image || size.x < 1 || size.y < 1)
        return;
    const float scale = glm::clamp(pixelsPerUnit, 0.05f, 2.0f);
    const int width = std::clamp(static_cast<int>(std::ceil(size.x * scale)), 4, 1024);
    const int height = std::clamp(static_cast<int>(std::ceil(size.y * scale)), 4, 1024);
    // The texture is reused while its pixel size stays the same; only its contents are rewritten.
    if (!texture_ || texture_->Width() != width || texture_->Height() != height)
        texture_ = std::make_shared<platform::Texture>(width, height, 4);
    // Distances are measured in canvas units, so radius and rim keep their size at any resolution:
    // 200 units over 100 pixels is 2 units per pixel.
    const glm::vec2 unitsPerPixel = size / glm::vec2(width, height);
    const float inset = std::min({shadowSize, size.x * 0.25f, size.y * 0.25f});
    const glm::vec2 half = size * 0.5f - glm::vec2(inset);
    const float radius = std::min({cornerRadius, half.x, half.y});
    const float blur = std::max(inset, 1.0f);
    const float pixel = std::max(unitsPerPixel.x, unitsPerPixel.y);
    std::vector<uint8_t>& pixels = texture_->EditPixels();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const glm::vec2 p = (glm::vec2(x, y) + 0.5f) * unitsPerPixel - size * 0.5f;
            const float body = RoundedBoxDistance(p, half, radius);
            const float shadow = RoundedBoxDistance(p - shadowOffset, half, radius);
            // The edge is smoothed over one pixel: a distance of 0 covers half, and half a pixel
            // further in covers fully.
            const float coverage = glm::clamp(0.5f - body / pixel, 0.0f, 1.0f);
            const float shade = shadowAlpha * (1.0f - glm::smoothstep(-blur * 0.5f, blur, shadow));
            const float rim = rimWidth > 0 ? glm::clamp(0.5f - (body + rimWidth) / pixel, 0.0f, 1.0f) : 1.0f;
            // Body over shadow: a white body (tinted by the image) with a 15% darker rim.
            const float light = glm::mix(0.85f, 1.0f, rim);
            const float alpha = coverage + shade * (1.0f - coverage);
            // Colour is divided by the combined alpha because it is stored unmultiplied: coverage
            // 0.5 over shade 0.2 gives alpha 0.6 and value 0.83 for a white body. The black shadow
            // adds nothing to the colour.
            const float value = alpha > 0 ? light * coverage / alpha : 0.0f;
            uint8_t* out = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            out[0] = out[1] = out[2] = Byte(value);
            out[3] = Byte(alpha);
        }
    }
    image->SetTexture(texture_);
}

void UiIcon::Awake() {
    if (auto* image = GetComponent<platform::Image>())
        image->SetTexture(IconLibrary::Get(icon));
}

void UiIcon::Start() {
    auto* image = GetComponent<platform::Image>();
    const GameManager* game = GameManager::Existing();
    if (!image || !game)
        return;
    for (IdleFramework::CreatureCatalogueEntry* entry : game->CreatureDatas()) {
        const auto* species = dynamic_cast<const IdleFramework::CreatureData*>(entry);
        if (species && species->Icon() == icon) {
            image->SetTexture(SpeciesIcon(*species));
            return;
        }
    }
}
