/*
 * Paints square icons on the CPU and returns them as RGBA textures. Shapes and strokes are signed
 * distance functions over a square from -1 to 1 with y up, and the distance at a pixel's centre
 * becomes its antialiased coverage. MakeIcon and MakePictureIcon both paint a background shape
 * first, then blend a letter or a list of strokes over it, and ToTexture converts the result to
 * bytes. The pixels in between are floats with straight (not premultiplied) alpha, bottom row
 * first.
 */
#include "platform/render/Icon.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"

namespace platform {

namespace {

// Signed distance to the shape's edge in units of the icon's half size (negative inside).
float ShapeDistance(IconShape shape, glm::vec2 p) {
    // The shapes are symmetric about both axes, so measuring in one quadrant is enough.
    const glm::vec2 a = glm::abs(p);
    switch (shape) {
        case IconShape::Circle:
            return glm::length(p) - 0.92f;
        case IconShape::RoundedSquare: {
            const float corner = 0.3f;
            const glm::vec2 q = a - glm::vec2(0.92f - corner);
            // The first term measures outside the inner square of half size 0.62, the second
            // inside it, and subtracting corner grows it with round corners. At (0.92, 0), q is
            // (0.3, -0.62) and the result 0.3 + 0 - 0.3 = 0, on the edge.
            return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - corner;
        }
        case IconShape::Diamond:
            // 0.7071 is 1/√2, which turns the coordinate sum into a distance perpendicular to the
            // slanted side.
            return (a.x + a.y - 0.95f) * 0.7071f;
        case IconShape::Hexagon: {
            const float flat = 0.86f;
            // Takes the larger distance along two side normals, (1, 0) and (0.5, 0.866). The flat
            // sides are left and right, and the corners reach 0.86 / 0.866 = 0.993 at top and
            // bottom.
            return std::max(a.y * 0.866f + a.x * 0.5f, a.x) - flat;
        }
    }
    return 1.0f;
}

glm::vec2 PixelCentre(int x, int y, int size) {
    // The icon is 2 units wide. At size 64 a pixel is 0.03125, and the first centre lies at
    // -0.984375.
    const float pixel = 2.0f / static_cast<float>(size);
    return {(static_cast<float>(x) + 0.5f) * pixel - 1.0f, (static_cast<float>(y) + 0.5f) * pixel - 1.0f};
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    // Clamping the projection to 0..1 measures to an end point beyond the segment, which gives
    // strokes round caps. A zero-length segment counts as a point.
    const float along =
        glm::dot(ab, ab) > 0 ? glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
    return glm::length(p - a - ab * along);
}

float TriangleDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const float edge =
        std::min({SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, a)});
    auto side = [](glm::vec2 p0, glm::vec2 p1, glm::vec2 q) {
        return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
    };
    const float s1 = side(a, b, p), s2 = side(b, c, p), s3 = side(c, a, p);
    // The point is inside when it lies on the same side of all three edges; testing both signs
    // accepts either winding.
    const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    return inside ? -edge : edge;
}

// Signed distance to a picture piece's edge (negative inside), in the icon's units.
float StrokeDistance(const IconStroke& stroke, glm::vec2 p) {
    using Kind = IconStroke::Kind;
    const glm::vec2 q = p - stroke.a;
    switch (stroke.kind) {
        case Kind::Disc: {
            const float shortest = std::min(stroke.r.x, stroke.r.y);
            if (shortest <= 0)
                return 1.0f;
            // Exact for a circle, where it reduces to length(q) - r. For an ellipse it is an
            // approximation scaled by the smaller radius, though still zero on the edge.
            return (glm::length(q / stroke.r) - 1.0f) * shortest;
        }
        case Kind::Ring:
            return std::abs(glm::length(q) - stroke.r.x) - stroke.width * 0.5f;
        case Kind::Arc: {
            float angle = glm::degrees(std::atan2(q.y, q.x));
            // atan2 gives -180 to 180, so the angle is brought into the 360 degrees starting at
            // from. For an arc from 300 to 420, a point at 30 degrees becomes 390 and counts as on
            // the arc.
            while (angle < stroke.from)
                angle += 360.0f;
            while (angle >= stroke.from + 360.0f)
                angle -= 360.0f;
            if (angle <= stroke.to)
                return std::abs(glm::length(q) - stroke.r.x) - stroke.width * 0.5f;
            auto end = [&](float degrees) {
                const float radians = glm::radians(degrees);
                return stroke.a + stroke.r.x * glm::vec2(std::cos(radians), std::sin(radians));
            };
            // Past the sweep the nearer end point counts, which rounds off the arc's ends.
            return std::min(glm::length(p - end(stroke.from)), glm::length(p - end(stroke.to))) -
                   stroke.width * 0.5f;
        }
        case Kind::Segment:
            return SegmentDistance(p, stroke.a, stroke.b) - stroke.width * 0.5f;
        case Kind::Triangle:
            return TriangleDistance(p, stroke.a, stroke.b, stroke.c);
        case Kind::Box: {
            // For a box, width holds the corner radius, not a line thickness.
            const glm::vec2 d = glm::abs(q) - (stroke.r - glm::vec2(stroke.width));
            return glm::length(glm::max(d, 0.0f)) + std::min(std::max(d.x, d.y), 0.0f) - stroke.width;
        }
    }
    return 1.0f;
}

glm::vec4 Over(glm::vec4 top, glm::vec4 bottom) {
    const float alpha = top.a + bottom.a * (1.0f - top.a);
    if (alpha <= 0)
        return glm::vec4(0.0f);
    // Dividing by the combined alpha keeps the colour straight: white at 0.5 over black at 0.5
    // gives alpha 0.75 and grey 0.5 / 0.75 = 0.667.
    const glm::vec3 rgb = (glm::vec3(top) * top.a + glm::vec3(bottom) * bottom.a * (1.0f - top.a)) / alpha;
    return {rgb, alpha};
}

// The background shape with its rim and lighter upper half.
std::vector<glm::vec4> PaintShape(IconShape shape, glm::vec4 color, int size) {
    std::vector<glm::vec4> pixels(static_cast<size_t>(size) * size, glm::vec4(0.0f));
    const float pixel = 2.0f / static_cast<float>(size);
    const glm::vec4 rim(glm::vec3(color) * 0.6f, color.a);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p = PixelCentre(x, y, size);
            const float d = ShapeDistance(shape, p);
            // Coverage is 0.5 on the edge and reaches 1 half a pixel inside and 0 half a pixel
            // outside.
            const float coverage = glm::clamp(0.5f - d / pixel, 0.0f, 1.0f);
            // A rim of 6% of the size, and a lighter upper half for a little depth.
            const float inner = glm::clamp(0.5f - (d + 0.12f) / pixel, 0.0f, 1.0f);
            glm::vec3 fill = glm::vec3(color) * (p.y > 0 ? 1.08f : 0.95f);
            // The lightened fill can pass 1, so it is capped before mixing; inner is 0 in the rim
            // and 1 further in.
            glm::vec3 rgb = glm::mix(glm::vec3(rim), glm::min(fill, glm::vec3(1.0f)), inner);
            pixels[static_cast<size_t>(y) * size + x] = {rgb, color.a * coverage};
        }
    }
    return pixels;
}

// Draws the first codepoint of letter and ignores the rest. Without a font or a letter the
// background stays as it is.
void PaintLetter(std::vector<glm::vec4>& pixels, std::string_view letter, int size) {
    const std::u32string text = DecodeUtf8(letter);
    const auto font = Font::Default();
    if (!font || text.empty())
        return;
    const Font::GlyphBitmap glyph = font->RasterizeGlyph(text.front(), static_cast<float>(size) * 0.62f);
    const int left = (size - glyph.width) / 2;
    const int top = (size - glyph.height) / 2;  // from the top
    const int shadow = std::max(1, size / 48);
    // The first pass lays a translucent black shadow, shifted right and down; the second puts the
    // white glyph on top.
    for (int pass = 0; pass < 2; ++pass) {
        const int offset = pass == 0 ? shadow : 0;
        const glm::vec4 ink = pass == 0 ? glm::vec4(0, 0, 0, 0.35f) : glm::vec4(1.0f);
        for (int gy = 0; gy < glyph.height; ++gy) {
            for (int gx = 0; gx < glyph.width; ++gx) {
                const int x = left + gx + offset;
                const int y = size - 1 - (top + gy + offset);  // texture rows run bottom-up
                // A wide glyph or the shadow's offset can reach past the icon, so those pixels are
                // dropped.
                if (x < 0 || y < 0 || x >= size || y >= size)
                    continue;
                const float coverage = glyph.coverage[static_cast<size_t>(gy) * glyph.width + gx] / 255.0f;
                glm::vec4& target = pixels[static_cast<size_t>(y) * size + x];
                target = Over({glm::vec3(ink), ink.a * coverage}, target);
            }
        }
    }
}

void PaintPicture(std::vector<glm::vec4>& pixels, const std::vector<IconStroke>& picture, int size) {
    const float pixel = 2.0f / static_cast<float>(size);
    constexpr float kOutline = 0.07f;
    // Strokes are painted in list order, outline before fill, so a later stroke's outline also
    // covers the earlier strokes it overlaps.
    for (const IconStroke& stroke : picture) {
        const glm::vec4 outline(glm::vec3(stroke.color) * 0.35f, stroke.color.a);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float d = StrokeDistance(stroke, PixelCentre(x, y, size));
                glm::vec4& target = pixels[static_cast<size_t>(y) * size + x];
                if (stroke.outlined) {
                    const float rim = glm::clamp(0.5f - (d - kOutline) / pixel, 0.0f, 1.0f);
                    target = Over({glm::vec3(outline), outline.a * rim}, target);
                }
                const float fill = glm::clamp(0.5f - d / pixel, 0.0f, 1.0f);
                target = Over({glm::vec3(stroke.color), stroke.color.a * fill}, target);
            }
        }
    }
}

std::shared_ptr<Texture> ToTexture(const std::vector<glm::vec4>& pixels, int size) {
    auto texture = std::make_shared<Texture>(size, size, 4);
    std::vector<uint8_t>& out = texture->EditPixels();
    for (size_t i = 0; i < pixels.size(); ++i) {
        const glm::vec4 c = glm::clamp(pixels[i], 0.0f, 1.0f);
        // Rounds to the nearest byte, so 0.5 becomes 128; the clamp above keeps values from
        // wrapping in uint8_t.
        for (int k = 0; k < 4; ++k)
            out[i * 4 + k] = static_cast<uint8_t>(std::lround(c[k] * 255.0f));
    }
    return texture;
}

}  // namespace

IconStroke IconStroke::Disc(glm::vec2 centre, float radius, glm::vec4 color) {
    return Ellipse(centre, glm::vec2(radius), color);
}

IconStroke IconStroke::Ellipse(glm::vec2 centre, glm::vec2 radii, glm::vec4 color) {
    IconStroke stroke;
    stroke.kind = Kind::Disc;
    stroke.a = centre;
    stroke.r = radii;
    stroke.color = color;
    return stroke;
}

IconStroke IconStroke::Ring(glm::vec2 centre, float radius, float width, glm::vec4 color) {
    return Arc(centre, radius, width, 0.0f, 360.0f, color);
}

IconStroke IconStroke::Arc(glm::vec2 centre, float radius, float width, float from, float to,
                           glm::vec4 color) {
    IconStroke stroke;
    // A full turn has no ends, so it becomes a Ring and skips the angle test; Ring itself is built
    // through here. Angles are degrees counter-clockwise from +x, and a to below from leaves just
    // the two end dots.
    stroke.kind = to - from >= 360.0f ? Kind::Ring : Kind::Arc;
    stroke.a = centre;
    stroke.r = glm::vec2(radius);
    stroke.width = width;
    stroke.from = from;
    stroke.to = to;
    stroke.color = color;
    return stroke;
}

IconStroke IconStroke::Segment(glm::vec2 from, glm::vec2 to, float width, glm::vec4 color) {
    IconStroke stroke;
    stroke.kind = Kind::Segment;
    stroke.a = from;
    stroke.b = to;
    stroke.width = width;
    stroke.color = color;
    return stroke;
}

IconStroke IconStroke::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) {
    IconStroke stroke;
    stroke.kind = Kind::Triangle;
    stroke.a = a;
    stroke.b = b;
    stroke.c = c;
    stroke.color = color;
    return stroke;
}

IconStroke IconStroke::Box(glm::vec2 centre, glm::vec2 halfSize, float corner, glm::vec4 color) {
    IconStroke stroke;
    stroke.kind = Kind::Box;
    stroke.a = centre;
    stroke.r = halfSize;
    stroke.width = corner;
    stroke.color = color;
    return stroke;
}

IconStroke IconStroke::Plain() const {
    IconStroke plain = *this;
    plain.outlined = false;
    return plain;
}

std::shared_ptr<Texture> MakeIcon(IconShape shape, glm::vec4 color, std::string_view letter, int size) {
    // The minimum also keeps zero and negative sizes away from the division by size and the buffer
    // allocation.
    size = std::max(size, 8);
    std::vector<glm::vec4> pixels = PaintShape(shape, color, size);
    PaintLetter(pixels, letter, size);
    return ToTexture(pixels, size);
}

std::shared_ptr<Texture> MakePictureIcon(IconShape shape, glm::vec4 color,
                                         const std::vector<IconStroke>& picture, int size) {
    size = std::max(size, 8);
    std::vector<glm::vec4> pixels = PaintShape(shape, color, size);
    PaintPicture(pixels, picture, size);
    return ToTexture(pixels, size);
}

}  // namespace platform
