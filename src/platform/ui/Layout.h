#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Object.h"

namespace platform {

class Component;
class RectTransform;
class SceneObject;

// The automatic UI layout, in two stages per rebuild: every layout element reports its minimum,
// preferred and flexible sizes (children before parents, horizontal pass before vertical), then the
// layout controllers place and size rectangles (parents before children, again horizontal first),
// so a vertical pass can rely on widths that are already settled. Axis 0 is horizontal, 1 vertical.

// Sizes a component offers to the layout of its rectangle; a negative value has no say.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float MinWidth() const = 0;
    virtual float PreferredWidth() const = 0;
    virtual float FlexibleWidth() const = 0;
    virtual float MinHeight() const = 0;
    virtual float PreferredHeight() const = 0;
    virtual float FlexibleHeight() const = 0;
    // Among the elements of one rectangle the highest priority with a say wins; ties take the larger size.
    virtual int LayoutPriority() const = 0;
};

// Places rectangles: its own (a self controller) or its children's (a layout group).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};

// Told by the layout service when its rectangle's size or its object's child list changed since the
// last frame; layout components use it to ask for a rebuild.
class IRectChangeListener {
public:
    virtual ~IRectChangeListener() = default;
    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnTransformChildrenChanged() {}
};

// Rectangle properties a layout component sets, so nothing else should.
enum class DrivenProperties : uint32_t {
    None = 0,
    AnchoredPositionX = 1 << 0,
    AnchoredPositionY = 1 << 1,
    AnchorMinX = 1 << 2,
    AnchorMinY = 1 << 3,
    AnchorMaxX = 1 << 4,
    AnchorMaxY = 1 << 5,
    SizeDeltaX = 1 << 6,
    SizeDeltaY = 1 << 7,
};
constexpr DrivenProperties operator|(DrivenProperties a, DrivenProperties b) {
    return static_cast<DrivenProperties>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasAny(DrivenProperties set, DrivenProperties of) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(of)) != 0;
}

// The rectangles and properties one layout component currently drives.
class DrivenRectTracker {
public:
    void Add(RectTransform& rect, DrivenProperties properties);
    // Releases everything recorded.
    void Clear() { entries_.clear(); }
    DrivenProperties DrivenOn(const RectTransform& rect) const;

private:
    struct Entry {
        Ref<RectTransform> rect;
        DrivenProperties properties;
    };
    std::vector<Entry> entries_;
};

namespace layout {

// What the layout elements of a rectangle's object report together (text labels included); the
// preferred size is never below the minimum.
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);

// Sets the size along one axis through the size delta, keeping the anchors.
void SetSizeWithCurrentAnchors(RectTransform& rect, int axis, float size);

// Queues a rebuild of the layout the rectangle belongs to (the outermost layout group above it);
// queued rebuilds run at the end of the frame. Nothing is queued when no layout drives the rectangle.
void MarkLayoutForRebuild(RectTransform& rect);
// Runs every queued rebuild now.
void RebuildPending();
// Rebuilds the layout under this rectangle at once.
void ForceRebuildLayoutImmediate(RectTransform& root);

// Layout components watch their rectangle while enabled.
void Watch(Component& component, IRectChangeListener& listener);
void Unwatch(Component& component);

}  // namespace layout
}  // namespace platform
