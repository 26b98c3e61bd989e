/*
 * Changes the text of a price badge and checks that the label takes the text's preferred width and
 * the panel the left offset, that width and the margin: a text 80 wide gives 96 + 80 + 34 = 210.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiFactory.h"
#include "ui/FitWidthToText.h"

using namespace platform;

// A price badge: the figure hangs 96 units from the panel's left edge, after the coin.
TEST(FitWidthToText, ThePanelGrowsAndShrinksWithItsFigure) {
    Engine engine;
    Canvas& badge = ui::CreateWorldCanvas(engine.GetScene(), "Cost", {260, 100}, 0.01f);
    TextLabel& label = ui::CreateText(badge.GetTransform(), "Label", "40", 52, {0, 0.5f}, {96, 0}, {150, 80});
    RectTransform& line = *label.GetComponent<RectTransform>();
    // Pivots on the left edge, so the label grows to the right and its start stays at 96.
    line.SetPivot({0, 0.5f});
    FitWidthToText& fit = badge.GetSceneObject().AddComponent<FitWidthToText>();
    fit.text = &label;
    fit.margin = 34;
    RectTransform& panel = *badge.GetComponent<RectTransform>();

    for (const char* figure : {"40", "11.99K", "93"}) {
        label.SetText(figure);
        engine.Step();
        // Without this, a text measuring 0 would let the width checks pass emptily.
        ASSERT_GT(label.PreferredWidth(), 0) << "the font is there";
        EXPECT_FLOAT_EQ(line.Size().x, label.PreferredWidth()) << figure;
        EXPECT_FLOAT_EQ(panel.Size().x, 96 + label.PreferredWidth() + 34) << figure;
        EXPECT_FLOAT_EQ(panel.Size().y, 100) << figure;
    }
}
