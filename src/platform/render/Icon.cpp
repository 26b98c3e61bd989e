/*
 * Draws a square icon on the CPU in floating-point colour and turns it into bytes at the end. A
 * signed distance gives each pixel its edge coverage and rim, then the first character of the text
 * is blended on top twice, as a shadow and in white. Without a font or a letter that second step
 * is skipped and the bare shape is returned.
 */
#include "platform/render/Icon.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"

namespace platform {

namespace {

// Signed distance to the shape's edge in units of the icon's half size (negative inside).
float ShapeDistance(IconShape shape, glm::vec2 p) {
    const glm::vec2 a = glm::abs(p);
    switch (shape) {
        case IconShape::Circle:
            return glm::length(p) - 0.92f;
        case IconShape::RoundedSquare: {
            const float corner = 0.3f;
            const glm::vec2 q = a - glm::vec2(0.92f - corner);
            // The square is shrunk by the corner radius, then grown back by subtracting it, which
            // rounds the corners: the core reaches 0.62 and the edge on an axis lies at 0.62 + 0.3
            // = 0.92.
            return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - corner;
        }
        case IconShape::Diamond:
            // 0.7071 is 1/sqrt(2); it turns the excess of |x| + |y| into the distance at right
            // angles to the slanted side.
            return (a.x + a.y - 0.95f) * 0.7071f;
        case IconShape::Hexagon: {
            const float flat = 0.86f;
            // The larger of the distances to the slanted and upright sides wins. The upright sides
            // are at x = ±0.86, the corners at the top and bottom near y = ±0.99.
            return std::max(a.y * 0.866f + a.x * 0.5f, a.x) - flat;
        }
    }
    return 1.0f;
}

// Source-over blending for colours not premultiplied by alpha, hence the division by the result's
// alpha. White at alpha 0.5 over opaque black gives alpha 1 and grey 0.5.
glm::vec4 Over(glm::vec4 top, glm::vec4 bottom) {
    const float alpha = top.a + bottom.a * (1.0f - top.a);
    // Two fully transparent inputs would otherwise divide by zero.
    if (alpha <= 0)
        return glm::vec4(0.0f);
    const glm::vec3 rgb = (glm::vec3(top) * top.a + glm::vec3(bottom) * bottom.a * (1.0f - top.a)) / alpha;
    return {rgb, alpha};
}

}  // namespace

std::shared_ptr<Texture> MakeIcon(IconShape shape, glm::vec4 color, std::string_view letter, int size) {
    size = std::max(size, 8);
    auto texture = std::make_shared<Texture>(size, size, 4);
    std::vector<glm::vec4> pixels(static_cast<size_t>(size) * size, glm::vec4(0.0f));
    // Width of one pixel in shape units, where the icon spans -1 to 1: 2 / 128 = 0.0156 at the
    // default size.
    const float pixel = 2.0f / static_cast<float>(size);
    const glm::vec4 rim(glm::vec3(color) * 0.6f, color.a);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p((static_cast<float>(x) + 0.5f) * pixel - 1.0f,
                              (static_cast<float>(y) + 0.5f) * pixel - 1.0f);
            const float d = ShapeDistance(shape, p);
            // Fades from 1 to 0 across one pixel centred on the edge, so a pixel centre exactly on
            // it gets 0.5.
            const float coverage = glm::clamp(0.5f - d / pixel, 0.0f, 1.0f);
            // A rim of 6% of the size, and a lighter upper half for a little depth.
            const float inner = glm::clamp(0.5f - (d + 0.12f) / pixel, 0.0f, 1.0f);
            glm::vec3 fill = glm::vec3(color) * (p.y > 0 ? 1.08f : 0.95f);
            glm::vec3 rgb = glm::mix(glm::vec3(rim), glm::min(fill, glm::vec3(1.0f)), inner);
            pixels[static_cast<size_t>(y) * size + x] = {rgb, color.a * coverage};
        }
    }
    const std::u32string text = DecodeUtf8(letter);
    const auto font = Font::Default();
    if (font && !text.empty()) {
        const Font::GlyphBitmap glyph = font->RasterizeGlyph(text.front(), static_cast<float>(size) * 0.62f);
        const int left = (size - glyph.width) / 2;
        const int top = (size - glyph.height) / 2;  // from the top
        const int shadow = std::max(1, size / 48);
        // The shadow has to go first, or it would darken the white letter.
        for (int pass = 0; pass < 2; ++pass) {
            const int offset = pass == 0 ? shadow : 0;
            const glm::vec4 ink = pass == 0 ? glm::vec4(0, 0, 0, 0.35f) : glm::vec4(1.0f);
            for (int gy = 0; gy < glyph.height; ++gy) {
                for (int gx = 0; gx < glyph.width; ++gx) {
                    const int x = left + gx + offset;
                    const int y = size - 1 - (top + gy + offset);  // texture rows run bottom-up
                    // The shadow offset or a wide glyph can reach past the icon, so those pixels
                    // are dropped.
                    if (x < 0 || y < 0 || x >= size || y >= size)
                        continue;
                    const float coverage =
                        glyph.coverage[static_cast<size_t>(gy) * glyph.width + gx] / 255.0f;
                    glm::vec4& target = pixels[static_cast<size_t>(y) * size + x];
                    target = Over({glm::vec3(ink), ink.a * coverage}, target);
                }
            }
        }
    }
    std::vector<uint8_t>& out = texture->EditPixels();
    for (size_t i = 0; i < pixels.size(); ++i) {
        // The caller's colour may lie outside 0 to 1; clamping keeps the rounded value within a
        // byte.
        const glm::vec4 c = glm::clamp(pixels[i], 0.0f, 1.0f);
        for (int k = 0; k < 4; ++k)
            out[i * 4 + k] = static_cast<uint8_t>(std::lround(c[k] * 255.0f));
    }
    return texture;
}

}  // namespace platform
