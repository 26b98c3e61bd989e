/*
 * Checks the form layout, which puts children in label and field pairs, and the boxes that fit a
 * rectangle to its text. Tests build rectangles under one canvas, let an engine step or a forced
 * rebuild run the layout, then compare sizes or positions. PlaceIn turns canvas corners into
 * offsets from the container's top-left corner. The screen size is global and is reset around each
 * test, before the canvas is made.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiFactory.h"
#include "ui/FormLayoutGroup.h"
#include "ui/HorizontalBox.h"
#include "ui/VerticalBox.h"

using namespace platform;

namespace {

// A rectangle's place inside another, measured from the other's top-left corner, y downwards.
struct Placement {
    float x, y, width, height;
};

// Canvas coordinates grow upwards, so y is the container's top minus the rectangle's top, and the
// height is its own top minus its bottom.
Placement PlaceIn(const RectTransform& rect, const RectTransform& container) {
    glm::vec2 own[4], outer[4];
    rect.GetCanvasCorners(own);
    container.GetCanvasCorners(outer);
    // Corners: bottom-left, top-left, top-right, bottom-right.
    return {own[1].x - outer[1].x, outer[1].y - own[1].y, own[2].x - own[1].x, own[1].y - own[0].y};
}

class LayoutTest : public ::testing::Test {
protected:
    LayoutTest() {
        Screen::Reset();
        canvas = &ui::CreateCanvas(engine.GetScene(), "Canvas", {0, 0});
    }
    ~LayoutTest() override { Screen::Reset(); }

    FormLayoutGroup& Form(float width, int padding) {
        RectTransform& rect =
            ui::CreateRect(canvas->GetTransform(), "Form", {0.5f, 0.5f}, {0, 0}, {width, 500});
        FormLayoutGroup& form = rect.GetSceneObject().AddComponent<FormLayoutGroup>();
        form.SetPadding({padding, padding, padding, padding});
        return form;
    }
    // A child whose preferred height is authored and whose current height is `current`.
    RectTransform& Child(FormLayoutGroup& form, const std::string& name, float preferredHeight,
                         float current) {
        // Position and width are deliberately unlike what the form assigns, so a child the layout
        // skipped would fail the checks.
        RectTransform& rect =
            ui::CreateRect(form.GetTransform(), name, {0.5f, 0.5f}, {33, -17}, {50, current});
        rect.GetSceneObject().AddComponent<LayoutElement>().preferredHeight = preferredHeight;
        return rect;
    }

    Engine engine;
    Canvas* canvas = nullptr;
};

TEST_F(LayoutTest, FormPlacesLabelsAndFieldsInRowsFromItsTopLeftCorner) {
    FormLayoutGroup& form = Form(400, 10);
    std::vector<RectTransform*> children;
    for (const char* name : {"NameLabel", "NameField", "AgeLabel", "AgeField"})
        children.push_back(&Child(form, name, 30, 30));
    engine.Step();

    struct Expected {
        float x, y, width;
    };
    // Padding 10 leaves 380 of the 400 units. A label takes 30 % of that, 114; a field takes 60 %,
    // 228, and starts after 40 %, at 10 + 152 = 162, so it ends at the inner right edge, 390. The
    // second row starts at 10 + 30 = 40.
    const Expected expected[] = {{10, 10, 114}, {162, 10, 228}, {10, 40, 114}, {162, 40, 228}};
    const RectTransform& formRect = *form.OwnRect();
    for (size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(children[i]->GetSceneObject().Name());
        const Placement placed = PlaceIn(*children[i], formRect);
        EXPECT_NEAR(placed.x, expected[i].x, 1e-3f);
        EXPECT_NEAR(placed.y, expected[i].y, 1e-3f);
        EXPECT_NEAR(placed.width, expected[i].width, 1e-3f);
        EXPECT_NEAR(placed.height, 30, 1e-3f);
        // The form anchors what it places at its own top-left corner.
        EXPECT_EQ(children[i]->AnchorMin(), glm::vec2(0, 1));
        EXPECT_EQ(children[i]->AnchorMax(), glm::vec2(0, 1));
    }
    // Two rows of 30 plus 10 of padding above and below. Minimum, preferred and flexible height
    // all report this sum, while no width is reported.
    EXPECT_FLOAT_EQ(form.MinHeight(), 80);
    EXPECT_FLOAT_EQ(form.PreferredHeight(), 80);
    EXPECT_FLOAT_EQ(form.FlexibleHeight(), 80);
    EXPECT_FLOAT_EQ(form.PreferredWidth(), 0);
}

TEST_F(LayoutTest, FormHeightCountsRowsGapsAndCurrentHeights) {
    struct Case {
        const char* name;
        int children;
        float gap;
        float expectedHeight;
    };
    // Current heights 25 although 30 is preferred: the reported height uses the current ones.
    const Case cases[] = {
        {"three children make two rows", 3, 0, 2 * 25 + 20},
        {"gaps between rows only", 5, 4, 3 * 25 + 2 * 4 + 20},
        {"no children", 0, 4, 20 - 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormLayoutGroup& form = Form(400, 10);
        form.SetVerticalGap(c.gap);
        for (int i = 0; i < c.children; ++i)
            Child(form, "Child" + std::to_string(i), 30, 25);
        // Runs the layout directly, so the height can be read without a step.
        layout::ForceRebuildLayoutImmediate(*form.OwnRect());
        EXPECT_FLOAT_EQ(form.PreferredHeight(), c.expectedHeight);
        // Clears the canvas of this form and its children before the next case builds its own.
        engine.GetScene().Destroy(form.GetSceneObject());
        engine.Step();
    }
}

TEST_F(LayoutTest, ThirdChildOfAFormIsALabelOnTheSecondRow) {
    FormLayoutGroup& form = Form(400, 10);
    // The names say neither label nor field: the place among the children decides, and the third
    // starts a new pair.
    Child(form, "A", 30, 30);
    Child(form, "B", 30, 30);
    RectTransform& third = Child(form, "C", 30, 30);
    engine.Step();
    const Placement placed = PlaceIn(third, *form.OwnRect());
    EXPECT_NEAR(placed.x, 10, 1e-3f);
    EXPECT_NEAR(placed.y, 40, 1e-3f);
    EXPECT_NEAR(placed.width, 114, 1e-3f);
}

TEST_F(LayoutTest, HorizontalBoxFollowsItsTextWidthAndLeavesTheHeight) {
    TextLabel& label = ui::CreateText(canvas->GetTransform(), "Coins", "12", 36, {0, 1}, {0, 0}, {300, 60});
    label.GetSceneObject().AddComponent<HorizontalBox>();
    RectTransform& rect = *label.GetComponent<RectTransform>();
    engine.Step();
    const float shortWidth = rect.Size().x;
    // The authored width of 300 gives way to the width of the text.
    EXPECT_NEAR(shortWidth, label.PreferredWidth(), 1e-3f);
    EXPECT_GT(shortWidth, 0);

    label.SetText("1,234,567");
    engine.Step();
    EXPECT_NEAR(rect.Size().x, label.PreferredWidth(), 1e-3f);
    EXPECT_GT(rect.Size().x, shortWidth);

    // Shorter than the first text, so the width must also shrink and not just keep the largest
    // value seen.
    label.SetText("1");
    engine.Step();
    EXPECT_LT(rect.Size().x, shortWidth);
    EXPECT_FLOAT_EQ(rect.Size().y, 60);
    // The anchors stay as authored: only the size delta is driven.
    EXPECT_EQ(rect.AnchorMin(), glm::vec2(0, 1));
    const HorizontalBox& box = *label.GetComponent<HorizontalBox>();
    // The tracker records which properties the box controls; the height is not among them, which
    // is why it stayed at 60.
    EXPECT_EQ(box.Tracker().DrivenOn(rect), DrivenProperties::SizeDeltaX);
}

TEST_F(LayoutTest, VerticalBoxFitsTheHeightOfWrappedTextAtItsWidth) {
    // Starts 10 high and too narrow for the text on one line, so the height has to grow to fit.
    TextLabel& label = ui::CreateText(canvas->GetTransform(), "Story", "one two three four five six seven",
                                      36, {0.5f, 0.5f}, {0, 0}, {120, 10});
    label.GetSceneObject().AddComponent<VerticalBox>();
    RectTransform& rect = *label.GetComponent<RectTransform>();
    engine.Step();
    EXPECT_FLOAT_EQ(rect.Size().x, 120);
    EXPECT_NEAR(rect.Size().y, label.PreferredHeight(), 1e-3f);
    // More than twice the font size, 72, which shows that the text did wrap.
    EXPECT_GT(rect.Size().y, 2 * 36.0f);
}

TEST_F(LayoutTest, BoxesReportNothingToTheLayoutAroundThem) {
    FormLayoutGroup& form = Form(400, 0);
    RectTransform& child = Child(form, "Label", 30, 30);
    HorizontalBox& box = child.GetSceneObject().AddComponent<HorizontalBox>();
    // The box sizes its own rectangle, but as a layout element it answers 0, so it adds no demand
    // to the form.
    EXPECT_EQ(box.PreferredWidth(), 0);
    EXPECT_EQ(box.FlexibleHeight(), 0);
    EXPECT_EQ(box.LayoutPriority(), 0);
    // The authored preferred height still decides the row.
    EXPECT_FLOAT_EQ(layout::GetPreferredSize(child, 1), 30);
}

TEST_F(LayoutTest, InactiveOrDisabledLayoutsAskForNoRebuild) {
    TextLabel& label = ui::CreateText(canvas->GetTransform(), "Coins", "12", 36, {0, 1}, {0, 0}, {300, 60});
    HorizontalBox& box = label.GetSceneObject().AddComponent<HorizontalBox>();
    RectTransform& rect = *label.GetComponent<RectTransform>();
    engine.Step();
    box.SetEnabled(false);
    // Disabling releases the driven width at once, without waiting for a step.
    EXPECT_EQ(box.Tracker().DrivenOn(rect), DrivenProperties::None);
    // This is the width fitted to the first text, and it must stay: disabling brings back no
    // authored 300, and the longer text no longer triggers a fit.
    const float width = rect.Size().x;
    label.SetText("a much longer text than before");
    engine.Step();
    EXPECT_FLOAT_EQ(rect.Size().x, width);
}

}  // namespace
