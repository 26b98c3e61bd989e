/*
 * Fits a box's rectangle to its preferred size along one axis and asks for a layout rebuild
 * whenever the box is enabled, disabled or resized.
 */
#include "ui/SelfFittingBox.h"

#include "platform/ui/RectTransform.h"

using namespace platform;

RectTransform* SelfFittingBox::Rect() {
    if (!m_Rect)
        m_Rect = GetComponent<RectTransform>();
    return m_Rect.Get();
}

void SelfFittingBox::SetDirty() {
    if (!IsActiveAndEnabled())
        return;
    if (RectTransform* rect = Rect())
        layout::MarkLayoutForRebuild(*rect);
}

void SelfFittingBox::OnEnable() {
    layout::Watch(*this, *this);
    SetDirty();
}

void SelfFittingBox::OnDisable() {
    layout::Unwatch(*this);
    m_Tracker.Clear();
    // Asked for directly, because SetDirty skips a box that is not active.
    if (RectTransform* rect = Rect())
        layout::MarkLayoutForRebuild(*rect);
}

void SelfFittingBox::FitAlongAxis(int axis) {
    RectTransform* rect = Rect();
    if (!rect)
        return;
    // The axis is recorded as driven before its size is written.
    m_Tracker.Add(*rect, axis == 0 ? DrivenProperties::SizeDeltaX : DrivenProperties::SizeDeltaY);
    layout::SetSizeWithCurrentAnchors(*rect, axis, layout::GetPreferredSize(*rect, axis));
}
