#pragma once

#include <vector>

#include "platform/assets/FieldList.h"
#include "platform/scene/Component.h"
#include "platform/ui/Layout.h"

namespace platform {

class RectTransform;

// Inner margins of a layout group, in whole UI units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }

    static void Fields(FieldList<RectOffset>& f) {
        f.Add("left", &RectOffset::left);
        f.Add("right", &RectOffset::right);
        f.Add("top", &RectOffset::top);
        f.Add("bottom", &RectOffset::bottom);
    }
};

// Base of the components that arrange their children: it collects the laid-out children (active ones
// with a rectangle), keeps the sizes the group reports, and places a child along an axis measured from
// the group's top-left corner (x to the right, y downwards). Needs a RectTransform on the same object.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup, public IRectChangeListener {
public:
    static void Fields(FieldList<LayoutGroup>& f) { f.Add("padding", &LayoutGroup::padding_); }

    const RectOffset& Padding() const { return padding_; }
    void SetPadding(RectOffset padding);

    // Collects the children; groups extend it with their own sizes.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return totalMin_[0]; }
    float PreferredWidth() const override { return totalPreferred_[0]; }
    float FlexibleWidth() const override { return totalFlexible_[0]; }
    float MinHeight() const override { return totalMin_[1]; }
    float PreferredHeight() const override { return totalPreferred_[1]; }
    float FlexibleHeight() const override { return totalFlexible_[1]; }
    int LayoutPriority() const override { return 0; }

    const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }
    // Null when the object has no rectangle.
    RectTransform* OwnRect() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void OnTransformChildrenChanged() override { SetDirty(); }

protected:
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Anchors the child at the group's top-left corner and sets its position and size along the axis.
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    // Asks for a rebuild of the layout while the group is active.
    void SetDirty();

    DrivenRectTracker m_Tracker;

private:
    RectOffset padding_;
    std::vector<RectTransform*> rectChildren_;
    float totalMin_[2] = {0.0f, 0.0f};
    float totalPreferred_[2] = {0.0f, 0.0f};
    float totalFlexible_[2] = {0.0f, 0.0f};
};

// Overrides the sizes its rectangle reports to the layout; a negative value leaves that size to the
// other elements. Its priority (1) outranks text labels and groups.
class LayoutElement : public Component, public ILayoutElement {
public:
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    int layoutPriority = 1;

    static void Fields(FieldList<LayoutElement>& f);

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override { return preferredWidth; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }
};

}  // namespace platform
