/*
 * The setters store a value and mark the layout dirty, the vertical input pass reports the height
 * the form needs, and SetLayout then places the children, once per axis. A child's index alone
 * decides its column and row.
 */
#include "ui/FormLayoutGroup.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

using namespace platform;

void FormLayoutGroup::SetLabelWidth(float fraction) {
    labelWidth = fraction;
    SetDirty();
}

void FormLayoutGroup::SetHorizontalGap(float fraction) {
    horizontalGap = fraction;
    SetDirty();
}

void FormLayoutGroup::SetVerticalGap(float units) {
    verticalGap = units;
    SetDirty();
}

void FormLayoutGroup::CalculateLayoutInputVertical() {
    const std::vector<RectTransform*>& children = RectChildren();
    float rowHeight = 0.0f;
    for (const RectTransform* child : children)
        rowHeight = std::max(rowHeight, child->Size().y);
    // Rounds up, so a last label without a field still gets a row: 5 children give 3 rows.
    const int rows = static_cast<int>((children.size() + 1) / 2);
    // Gaps lie only between rows: three rows of 40 with a gap of 10 and no padding need 140.
    const float height =
        rowHeight * rows + verticalGap * (rows - 1) + static_cast<float>(Padding().Vertical());
    SetLayoutInputForAxis(height, height, height, 1);
}

void FormLayoutGroup::SetLayout(int axis) {
    const RectTransform* own = OwnRect();
    if (!own)
        return;
    const std::vector<RectTransform*>& children = RectChildren();
    const float innerWidth = own->Size().x - static_cast<float>(Padding().Horizontal());
    // Rows are as tall as the tallest preferred height; only the vertical pass needs it.
    float rowHeight = 0.0f;
    if (axis == 1) {
        for (const RectTransform* child : children)
            rowHeight = std::max(rowHeight, layout::GetPreferredSize(*child, 1));
    }
    const float left = static_cast<float>(Padding().left);
    const float top = static_cast<float>(Padding().top);
    for (size_t index = 0; index < children.size(); ++index) {
        RectTransform& child = *children[index];
        if (axis == 0) {
            const bool label = index % 2 == 0;
            // With the default fractions and an inner width of 400, labels are 120 wide, and
            // fields start 160 after the left padding and take the remaining 240.
            const float x = label ? left : left + innerWidth * (labelWidth + horizontalGap);
            const float width =
                label ? innerWidth * labelWidth : innerWidth * (1.0f - labelWidth - horizontalGap);
            SetChildAlongAxis(child, 0, x, width);
        } else {
            // The integer division comes before the conversion, so indices 4 and 5 both land in
            // row 2.
            const auto row = static_cast<float>(index / 2);
            SetChildAlongAxis(child, 1, top + row * (rowHeight + verticalGap), rowHeight);
        }
    }
}
