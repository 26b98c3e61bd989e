/*
 * Measures a label's text and turns it into glyph quads. Layout around the label asks for the
 * preferred sizes, while drawing calls BuildQuads, which places the glyphs through LayoutGlyphs
 * and maps them to canvas units. Each of these fetches the font through GetFont and gives an empty
 * result when there is none. Changing the text or font size marks the surrounding layout for a
 * rebuild.
 */
#include "platform/ui/TextLabel.h"

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// Where in the box a text of this alignment goes, 0..1 on each axis (y up).
glm::vec2 AlignmentFactors(TextAlignment alignment) {
    // The arithmetic needs the enum's values to run row by row from the top, three to a row: index
    // 5 gives column 2 and row 1, so (1, 0.5), the middle of the right edge.
    const int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

}  // namespace

const std::shared_ptr<Font>& TextLabel::GetFont() const {
    // The default font is looked up on first use and kept, which is why font_ is mutable. If the
    // lookup gives null, the next call tries again.
    if (!font_)
        font_ = Font::Default();
    return font_;
}

bool TextLabel::InCanvas() const {
    return GetComponent<RectTransform>() && GetSceneObject().GetComponentInParent<Canvas>(true);
}

void TextLabel::SetText(std::string text) {
    // Setting the same text again returns here, so code that writes a label every frame doesn't
    // cause a layout rebuild each time.
    if (text == text_)
        return;
    text_ = std::move(text);
    MarkLayoutDirty();
}

void TextLabel::SetFontSize(float size) {
    fontSize_ = size;
    MarkLayoutDirty();
}

void TextLabel::MarkLayoutDirty() {
    if (!IsActiveAndEnabled())
        return;
    if (RectTransform* rect = GetComponent<RectTransform>())
        layout::MarkLayoutForRebuild(*rect);
}

float TextLabel::PreferredWidth() const {
    const auto& font = GetFont();
    return font ? font->Layout(text_, fontSize_, 0, false).size.x : 0.0f;
}

float TextLabel::PreferredHeight() const {
    const auto& font = GetFont();
    if (!font)
        return 0.0f;
    // The height depends on the current width when wrapping is on, so a layout has to settle the
    // width before it asks for the height.
    const RectTransform* rect = GetComponent<RectTransform>();
    const float width = rect ? rect->Size().x : 0.0f;
    return font->Layout(text_, fontSize_, width, wrap_).size.y;
}

TextLayout TextLabel::LayoutGlyphs() const {
    const auto& font = GetFont();
    if (!font)
        return {};
    const RectTransform* rect = GetComponent<RectTransform>();
    // Without a rectangle the text is a point label: no wrapping, aligned around the object.
    const RectTransform::Rect box = rect ? rect->GetRect() : RectTransform::Rect{};
    TextLayout layout = font->Layout(text_, fontSize_, box.size.x, wrap_ && rect);
    const glm::vec2 factors = AlignmentFactors(alignment_);
    // Horizontal alignment is done here, line by line, so the origin below only needs the box's
    // left edge. A point label aligns its lines within the text's own width.
    layout.AlignLines(rect ? box.size.x : layout.size.x, factors.x);
    // Layout space has its origin at the text's top-left; put that corner where the alignment wants it.
    glm::vec2 origin;
    if (rect) {
        origin.x = box.min.x;
        // The spare height is split by the alignment. A box from -50 to 50 with text 20 high,
        // centred, puts the text's top at 50 - 80 * 0.5 = 10, so it runs from 10 down to -10.
        origin.y = box.min.y + box.size.y - (box.size.y - layout.size.y) * (1.0f - factors.y);
    } else {
        // Half the text's size to the left and up centres it on the object, whatever the vertical
        // alignment.
        origin = {-layout.size.x * 0.5f, layout.size.y * 0.5f};
    }
    for (GlyphQuad& glyph : layout.glyphs) {
        glyph.min += origin;
        glyph.max += origin;
    }
    return layout;
}

void TextLabel::BuildQuads(std::vector<UiQuad>& out, float groupAlpha) const {
    const RectTransform* rect = GetComponent<RectTransform>();
    const auto& font = GetFont();
    if (!rect || !font || text_.empty())
        return;
    const glm::mat3 toCanvas = rect->LocalToCanvas();
    const TextLayout layout = LayoutGlyphs();
    auto addGlyphs = [&](glm::vec2 offset, glm::vec4 color) {
        color.a *= groupAlpha;
        for (const GlyphQuad& glyph : layout.glyphs) {
            UiQuad quad;
            const glm::vec2 min = glyph.min + offset;
            const glm::vec2 max = glyph.max + offset;
            // Corners go bottom-left, top-left, top-right, bottom-right, the same order as
            // RectTransform's canvas corners.
            const glm::vec2 local[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
            for (int i = 0; i < 4; ++i)
                quad.corners[i] = glm::vec2(toCanvas * glm::vec3(local[i], 1.0f));
            quad.uvMin = glyph.uvMin;
            quad.uvMax = glyph.uvMax;
            quad.color = color;
            quad.texture = font->Atlas().get();
            out.push_back(quad);
        }
    };
    // Eight shifted copies under the text make the outline; the atlas's soft edges round it off.
    if (outlineWidth_ > 0 && outlineColor_.a > 0) {
        for (int i = 0; i < 8; ++i) {
            const float angle = glm::radians(45.0f * static_cast<float>(i));
            addGlyphs(outlineWidth_ * glm::vec2(std::cos(angle), std::sin(angle)), outlineColor_);
        }
    }
    // The text goes in after its outline, because quads are drawn in the order they are listed.
    addGlyphs(glm::vec2(0.0f), Color());
}

}  // namespace platform
