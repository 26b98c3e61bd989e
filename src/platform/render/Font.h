#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Texture.h"

namespace platform {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// One glyph placed by a layout: a rectangle in text space (y up, origin at the top-left of the text
// box) and its part of the font atlas.
struct GlyphQuad {
    glm::vec2 min;
    glm::vec2 max;
    glm::vec2 uvMin;
    glm::vec2 uvMax;
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    glm::vec2 size{0.0f};  // width of the widest line, height of all lines
    int lines = 0;
    std::vector<float> lineWidths;
    std::vector<size_t> lineStarts;  // index of each line's first glyph

    // Shifts each line inside a box of this width: 0 keeps it left, 0.5 centres, 1 aligns right.
    void AlignLines(float boxWidth, float alignment);
};

// A TrueType font baked once into a coverage atlas. Measuring and laying out text needs no GPU, so
// preferred sizes of labels are the same with and without a window.
class Font {
public:
    // Null when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file);
    // The game's font (assets/fonts/DejaVuSans.ttf next to the game or in the source tree, or the
    // system's copy); null when none is found, in which case text measures as empty.
    static std::shared_ptr<Font> Default();
    // Where Default() looks first.
    static void SetAssetFolder(std::filesystem::path folder);

    ~Font();

    float LineHeight(float fontSize) const;
    float Ascent(float fontSize) const;
    float Advance(char32_t codepoint, float fontSize) const;
    // Lays out text in a box of the given width; lines break at spaces when wrap is on (a word longer
    // than the box is broken between letters) and at every '\n'.
    TextLayout Layout(std::string_view utf8, float fontSize, float boxWidth, bool wrap) const;
    glm::vec2 Measure(std::string_view utf8, float fontSize) const {
        return Layout(utf8, fontSize, 0, false).size;
    }

    const std::shared_ptr<Texture>& Atlas() const { return atlas_; }
    // A spot of the atlas that is fully covered, for drawing flat quads with the atlas bound.
    glm::vec2 SolidUv() const;

    // One glyph's coverage at a pixel height, rows top first, tightly cropped (for drawing icons).
    struct GlyphBitmap {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> coverage;
    };
    GlyphBitmap RasterizeGlyph(char32_t codepoint, float pixelHeight) const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
    std::shared_ptr<Texture> atlas_;
};

std::u32string DecodeUtf8(std::string_view text);

}  // namespace platform
