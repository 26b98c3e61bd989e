/*
 * Places rectangles on a canvas and compares the resulting corners, pixel rectangles and scale
 * factors with numbers worked out by hand. The screen size is global state, so a scoped guard sets
 * it before the canvas is created and resets it when the scope ends. Coordinates have their origin
 * at the bottom left with y pointing up. A canvas with reference {0, 0} works in pixels, while one
 * with a real reference resolution scales its units to the screen.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

using namespace platform;

namespace {

struct ScreenSize {
    ScreenSize(int width, int height) { Screen::Set(width, height); }
    ~ScreenSize() { Screen::Reset(); }
};

// Compares only corner 0 with the minimum and corner 2 with the maximum; the other two are not
// looked at, so it suits unrotated rectangles.
void ExpectCorners(const RectTransform& rect, glm::vec2 min, glm::vec2 max, const char* name) {
    glm::vec2 corners[4];
    rect.GetCanvasCorners(corners);
    EXPECT_NEAR(corners[0].x, min.x, 1e-3) << name;
    EXPECT_NEAR(corners[0].y, min.y, 1e-3) << name;
    EXPECT_NEAR(corners[2].x, max.x, 1e-3) << name;
    EXPECT_NEAR(corners[2].y, max.y, 1e-3) << name;
}

}  // namespace

TEST(RectTransform, AnchorsPivotPositionAndSizePlaceTheRectangle) {
    ScreenSize screen(1000, 500);
    Engine engine;
    Canvas& canvas = ui::CreateCanvas(engine.GetScene(), "Canvas", {0, 0});
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        glm::vec2 min, max;
    };
    // The size is the span between the anchors plus the size delta, and the pivot is the point of
    // the rectangle that the position moves. Top right: the pivot lands at (1000 - 10, 500 - 20) =
    // (990, 480) and is the maximum, so the minimum is (890, 430). Inset: 1000 - 40 = 960 wide
    // around 500 gives 20 to 980.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 225}, {550, 275}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {890, 430}, {990, 480}},
        {"bottom left, pivot centre", {0, 0}, {0, 0}, {0.5f, 0.5f}, {60, 40}, {100, 50}, {10, 15}, {110, 65}},
        {"stretch with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10}, {980, 490}},
        {"stretch across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 420}, {1000, 500}},
    };
    for (const Case& c : cases) {
        RectTransform& rect = ui::CreateRect(canvas.GetTransform(), c.name);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.position);
        rect.SetSizeDelta(c.sizeDelta);
        ExpectCorners(rect, c.min, c.max, c.name);
    }
}

TEST(RectTransform, ChildrenFollowParentsAndScaleAroundThePivot) {
    ScreenSize screen(1000, 500);
    Engine engine;
    Canvas& canvas = ui::CreateCanvas(engine.GetScene(), "Canvas", {0, 0});
    RectTransform& panel = ui::CreateRect(canvas.GetTransform(), "Panel", {0, 0}, {100, 100}, {200, 100});
    RectTransform& fill = ui::CreateRect(panel.GetTransform(), "Fill");
    fill.Stretch(10);
    ExpectCorners(fill, {110, 110}, {290, 190}, "stretched child");

    panel.SetPivot({0.5f, 0.5f});  // the pivot moves to (100, 100): the panel is centred there now
    // Around (100, 100) the panel reaches 100 by 50 each way, doubled to 200 by 100. The fill
    // reaches 90 by 40, doubled to 180 by 80, hence -80 to 280 and 20 to 180.
    panel.GetTransform().SetLocalScale({2, 2, 1});
    ExpectCorners(panel, {-100, 0}, {300, 200}, "scaled about the pivot");
    ExpectCorners(fill, {-80, 20}, {280, 180}, "child of the scaled panel");
    EXPECT_TRUE(fill.ContainsScreenPoint({0, 100}));
    EXPECT_FALSE(fill.ContainsScreenPoint({-90, 100}));

    fill.SetSize({50, 20});
    EXPECT_EQ(fill.Size(), glm::vec2(50, 20));
}

TEST(Canvas, ScaleFactorFollowsTheReferenceResolution) {
    struct Case {
        glm::ivec2 screen;
        float match;
        float expected;
    };
    // Match 0 follows the width and 1 the height. At 0.5 the ratios blend geometrically: 2160x960
    // gives 2 and 0.5, whose blend is 1, where a plain average would be 1.25.
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.0f}, {{540, 960}, 0.0f, 0.5f},  {{2160, 1920}, 0.0f, 2.0f},
        {{2160, 1920}, 1.0f, 1.0f}, {{2160, 960}, 0.5f, 1.0f},
    };
    Engine engine;
    Canvas& canvas = ui::CreateCanvas(engine.GetScene(), "Canvas", {1080, 1920});
    for (const Case& c : cases) {
        ScreenSize screen(c.screen.x, c.screen.y);
        canvas.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.ScaleFactor(), c.expected, 1e-4)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
        EXPECT_NEAR(canvas.Size().x * canvas.ScaleFactor(), static_cast<float>(c.screen.x), 1e-2);
    }
}

TEST(RectTransform, ScreenRectIsInPixelsOnAScaledCanvasAndEmptyInTheWorld) {
    ScreenSize screen(540, 960);  // half the reference: one canvas unit is half a pixel
    Engine engine;
    Canvas& canvas = ui::CreateCanvas(engine.GetScene(), "Canvas", {1080, 1920});
    // The bar hangs 200 units, or 100 pixels, below the top, so it spans 860 down to 810.
    RectTransform& bar = ui::CreateRect(canvas.GetTransform(), "Bar", {0, 1}, {0, -200}, {400, 100});
    bar.SetPivot({0, 1});
    const RectTransform::Rect rect = bar.ScreenRect();
    EXPECT_NEAR(rect.min.x, 0.0f, 1e-3);
    EXPECT_NEAR(rect.min.y, 960.0f - 150.0f, 1e-3);
    EXPECT_NEAR(rect.size.x, 200.0f, 1e-3);
    EXPECT_NEAR(rect.size.y, 50.0f, 1e-3);

    canvas.SetRenderMode(CanvasRenderMode::WorldSpace);
    EXPECT_EQ(bar.ScreenRect().size, glm::vec2(0.0f));
}
