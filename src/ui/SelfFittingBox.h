#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Layout.h"

namespace platform {
class RectTransform;
}

// Shared part of HorizontalBox and VerticalBox: a layout element that reports nothing (so it never
// changes its parent's layout) and sizes its own rectangle to its content along one axis.
class SelfFittingBox : public platform::Component,
                       public platform::ILayoutElement,
                       public platform::ILayoutSelfController,
                       public platform::IRectChangeListener {
public:
    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override { return 0.0f; }
    float FlexibleWidth() const override { return 0.0f; }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override { return 0.0f; }
    float FlexibleHeight() const override { return 0.0f; }
    int LayoutPriority() const override { return 0; }

    // The size is set in the input passes already; nothing is left to place.
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}

    virtual void HandleSelfFittingAlongAxis(int axis) = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }

    const platform::DrivenRectTracker& Tracker() const { return m_Tracker; }

protected:
    // Asks for a layout rebuild while the box is active.
    void SetDirty();
    // Sizes the rectangle along the axis to what its object's layout elements prefer.
    void FitAlongAxis(int axis);
    platform::RectTransform* Rect();

    platform::Ref<platform::RectTransform> m_Rect;
    platform::DrivenRectTracker m_Tracker;
};
