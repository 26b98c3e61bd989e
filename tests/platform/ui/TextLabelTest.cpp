/*
 * Checks text measurement and placement against the default font instead of fixed pixel numbers,
 * so the expectations follow whatever metrics the font has. One test reuses a single label for
 * several texts, box widths and wrapping modes and compares line counts through the preferred
 * height. The other moves the same text around its box and looks at the glyph quads.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/Font.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiFactory.h"

using namespace platform;

TEST(TextLabel, PreferredSizeComesFromTheFontMetrics) {
    const auto font = Font::Default();
    ASSERT_TRUE(font) << "the shipped font is found";
    Engine engine;
    Canvas& canvas = ui::CreateCanvas(engine.GetScene(), "Canvas", {0, 0});
    TextLabel& label =
        ui::CreateText(canvas.GetTransform(), "Label", "AB", 40, {0.5f, 0.5f}, {0, 0}, {1000, 100});
    const float line = font->LineHeight(40);
    // The width is the plain sum of both advances, with nothing added or removed between the
    // letters.
    EXPECT_NEAR(label.PreferredWidth(), font->Advance(U'A', 40) + font->Advance(U'B', 40), 1e-3);
    EXPECT_NEAR(label.PreferredHeight(), line, 1e-3);
    EXPECT_GT(line, 40);
    EXPECT_LT(line, 60);

    struct Case {
        const char* text;
        float boxWidth;
        bool wrap;
        int lines;
    };
    const float word = font->Measure("word", 40).x;
    // Box widths are multiples of the measured word. At 2.5 words two words and a space fit but
    // three do not, giving 2 lines; at 1.2 each word gets its own line. Empty text still counts as
    // one line high.
    const Case cases[] = {
        {"word word word", word * 2.5f, true, 2},
        {"word word word", word * 1.2f, true, 3},
        {"word word word", word * 1.2f, false, 1},
        {"word\nword", word * 10, true, 2},
        {"wordword", word * 1.05f, true, 2},  // a word too long for the box breaks between letters
        {"", word, true, 1},
    };
    for (const Case& c : cases) {
        label.SetText(c.text);
        label.SetWordWrapping(c.wrap);
        label.GetComponent<RectTransform>()->SetSizeDelta({c.boxWidth, 100});
        EXPECT_NEAR(label.PreferredHeight(), line * c.lines, 1e-3) << c.text << " in " << c.boxWidth;
        if (c.wrap) {
            EXPECT_LE(font->Layout(c.text, 40, c.boxWidth, true).size.x, c.boxWidth + 1e-3) << c.text;
        }
    }
    // Wrapping is still on and the box is exactly one word wide from the last case, and the word
    // still reports its full width.
    label.SetText("word");
    EXPECT_NEAR(label.PreferredWidth(), word, 1e-3);
}

TEST(TextLabel, AlignmentPlacesTheTextInsideItsBox) {
    Engine engine;
    Canvas& canvas = ui::CreateCanvas(engine.GetScene(), "Canvas", {0, 0});
    TextLabel& label =
        ui::CreateText(canvas.GetTransform(), "Label", "Hi", 40, {0.5f, 0.5f}, {0, 0}, {400, 200});
    struct Case {
        TextAlignment alignment;
        float expectedLeft;  // relative to the box's left edge, -200
        float expectedTop;   // below the top edge, 100
    };
    const float width = label.PreferredWidth();
    const float height = label.PreferredHeight();
    // Glyph positions are relative to the middle of the 400x200 box. Centred text leaves half of
    // the unused space on each side; the bottom right alignment puts all of it to the left and
    // above.
    const Case cases[] = {
        {TextAlignment::TopLeft, 0, 0},
        {TextAlignment::Center, (400 - width) / 2, (200 - height) / 2},
        {TextAlignment::BottomRight, 400 - width, 200 - height},
    };
    for (const Case& c : cases) {
        label.SetAlignment(c.alignment);
        const TextLayout layout = label.LayoutGlyphs();
        ASSERT_FALSE(layout.glyphs.empty());
        // The first glyph starts near the line's origin (a small side bearing).
        EXPECT_NEAR(layout.glyphs.front().min.x, -200 + c.expectedLeft, 6.0f)
            << static_cast<int>(c.alignment);
        float top = -1e9f;
        for (const GlyphQuad& glyph : layout.glyphs)
            top = std::max(top, glyph.max.y);
        // The highest glyph edge may not rise above the line's top, yet must lie within the line's
        // height.
        EXPECT_LE(top, 100 - c.expectedTop + 1e-3f);
        EXPECT_GT(top, 100 - c.expectedTop - height);
    }
}
