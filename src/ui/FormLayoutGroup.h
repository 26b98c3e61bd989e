#pragma once

#include "platform/ui/LayoutGroup.h"

// Lays out its children as a two-column form, one label and its field per row: children at even
// indices are labels (left column), the ones after them their fields (right column).
class FormLayoutGroup : public platform::LayoutGroup {
public:
    // The horizontal input pass only collects the children: the form has no width of its own.
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetLayout(0); }
    void SetLayoutVertical() override { SetLayout(1); }
    void SetLayout(int axis);

    static void Fields(platform::FieldList<FormLayoutGroup>& f) {
        f.Inherit<platform::LayoutGroup>();
        f.Add("labelWidth", &FormLayoutGroup::labelWidth);
        f.Add("horizontalGap", &FormLayoutGroup::horizontalGap);
        f.Add("verticalGap", &FormLayoutGroup::verticalGap);
    }

    void SetLabelWidth(float fraction);
    void SetHorizontalGap(float fraction);
    void SetVerticalGap(float units);

protected:
    // Fractions of the inner width.
    float labelWidth = 0.3f;
    float horizontalGap = 0.1f;
    // UI units between rows.
    float verticalGap = 0.0f;
};
