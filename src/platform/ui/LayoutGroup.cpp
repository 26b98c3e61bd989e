/*
 * Gives layout groups their shared machinery: the child list, the reported totals and the placing
 * of one child. The horizontal input step must come first in a rebuild, since it refreshes the
 * child list and forgets what was driven before; the later steps build on both. Changes while
 * enabled lead to a queued rebuild, not an immediate one.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform* LayoutGroup::OwnRect() const {
    return GetComponent<RectTransform>();
}

void LayoutGroup::SetPadding(RectOffset padding) {
    padding_ = padding;
    SetDirty();
}

// The vertical steps reuse this list. Inactive children are left out and so take no space.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (const Transform* child : GetTransform().Children()) {
        const SceneObject& object = child->Owner();
        if (!object.ActiveInHierarchy())
            continue;
        if (RectTransform* rect = object.GetComponent<RectTransform>())
            rectChildren_.push_back(rect);
    }
    m_Tracker.Clear();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    const DrivenProperties anchors = DrivenProperties::AnchorMinX | DrivenProperties::AnchorMinY |
                                     DrivenProperties::AnchorMaxX | DrivenProperties::AnchorMaxY;
    const DrivenProperties placement =
        axis == 0 ? DrivenProperties::AnchoredPositionX | DrivenProperties::SizeDeltaX
                  : DrivenProperties::AnchoredPositionY | DrivenProperties::SizeDeltaY;
    m_Tracker.Add(child, anchors | placement);
    // Both anchors meet in one point, so the parent's size adds nothing and the size delta is the
    // child's full size.
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    glm::vec2 sizeDelta = child.SizeDelta();
    sizeDelta[axis] = size;
    child.SetSizeDelta(sizeDelta);
    // Canvas y points up, so a distance down from the top edge is a negative offset.
    glm::vec2 anchored = child.AnchoredPosition();
    const glm::vec2 pivot = child.Pivot();
    // The anchored position locates the pivot, not the edge. Position 10, size 40 and a centred
    // pivot give 30 for x and -30 for y.
    anchored[axis] = axis == 0 ? position + size * pivot.x : -(position + size * (1.0f - pivot.y));
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetDirty() {
    if (RectTransform* rect = OwnRect(); rect && IsActiveAndEnabled())
        layout::MarkLayoutForRebuild(*rect);
}

void LayoutGroup::OnEnable() {
    // Watching first records the present size and child count, so later changes are measured from
    // here.
    layout::Watch(*this, *this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    layout::Unwatch(*this);
    m_Tracker.Clear();
    // Bypasses SetDirty, whose active check could drop the request while the group is going away.
    if (RectTransform* rect = OwnRect())
        layout::MarkLayoutForRebuild(*rect);
}

void LayoutElement::Fields(FieldList<LayoutElement>& f) {
    f.Add("minWidth", &LayoutElement::minWidth);
    f.Add("minHeight", &LayoutElement::minHeight);
    f.Add("preferredWidth", &LayoutElement::preferredWidth);
    f.Add("preferredHeight", &LayoutElement::preferredHeight);
    f.Add("flexibleWidth", &LayoutElement::flexibleWidth);
    f.Add("flexibleHeight", &LayoutElement::flexibleHeight);
    f.Add("layoutPriority", &LayoutElement::layoutPriority);
}

}  // namespace platform
