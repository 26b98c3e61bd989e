#pragma once

#include <memory>
#include <string>

#include "platform/assets/AssetsFwd.h"
#include "platform/render/Font.h"
#include "platform/scene/LiveComponents.h"
#include "platform/ui/Graphic.h"

namespace platform {

// A text label. Inside a canvas it fills its RectTransform; outside one it floats in the world at its
// object's placement, one font unit being kWorldUnitsPerFontUnit world units (times the object's scale),
// turned towards the camera when it is a billboard.
class TextLabel : public Graphic, public Listed<TextLabel> {
public:
    static void Fields(FieldList<TextLabel>& f);

    static constexpr float kWorldUnitsPerFontUnit = 0.1f;

    TextLabel() = default;
    explicit TextLabel(std::string text, float fontSize = 36.0f)
        : text_(std::move(text)), fontSize_(fontSize) {}

    const std::string& Text() const { return text_; }
    // Changes to the text's size ask the layout around the label to rebuild.
    void SetText(std::string text);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    bool WordWrapping() const { return wrap_; }
    void SetWordWrapping(bool wrap) { wrap_ = wrap; }
    bool Billboard() const { return billboard_; }
    void SetBillboard(bool billboard) { billboard_ = billboard; }
    // An outline drawn under the glyphs, outlineWidth font units wide, so text reads on any ground.
    glm::vec4 OutlineColor() const { return outlineColor_; }
    void SetOutlineColor(glm::vec4 color) { outlineColor_ = color; }
    float OutlineWidth() const { return outlineWidth_; }
    void SetOutlineWidth(float width) { outlineWidth_ = width; }
    const std::shared_ptr<Font>& GetFont() const;
    void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }

    // The width of the text on one line (only explicit line breaks), and the height of the text wrapped
    // at the current rectangle width (when wrapping is on).
    float PreferredWidth() const;
    float PreferredHeight() const;

    // The laid-out glyphs in own units around the pivot of the rectangle (or of the object in the world).
    TextLayout LayoutGlyphs() const;
    void BuildQuads(std::vector<UiQuad>& out, float groupAlpha) const override;
    bool InCanvas() const;

private:
    void MarkLayoutDirty();

    std::string text_;
    float fontSize_ = 36.0f;
    TextAlignment alignment_ = TextAlignment::Center;
    bool wrap_ = true;
    bool billboard_ = true;
    glm::vec4 outlineColor_{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth_ = 0.0f;
    mutable std::shared_ptr<Font> font_;
};

}  // namespace platform
