#pragma once

#include <glm/glm.hpp>

#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"

namespace platform {

class Canvas;

// A rectangle in its parent's rectangle, the way screen UI is laid out: anchors pick a point or a
// stretch of the parent (0..1 on each axis), the pivot is the rectangle's own reference point, the
// anchored position moves the pivot away from the anchors, and the size delta is the size minus the
// stretch. The object's local scale (x, y) and rotation about Z apply around the pivot.
// Canvas units have y up; a screen canvas's origin is the bottom-left corner of the screen.
class RectTransform : public Component {
public:
    static void Fields(FieldList<RectTransform>& f);

    struct Rect {
        glm::vec2 min{0.0f};
        glm::vec2 size{0.0f};
        glm::vec2 Max() const { return min + size; }
        glm::vec2 Center() const { return min + size * 0.5f; }
        bool Contains(glm::vec2 point) const {
            return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x &&
                   point.y <= min.y + size.y;
        }
    };

    glm::vec2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(glm::vec2 anchor) { anchorMin_ = anchor; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(glm::vec2 anchor) { anchorMax_ = anchor; }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    glm::vec2 Pivot() const { return pivot_; }
    void SetPivot(glm::vec2 pivot) { pivot_ = pivot; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(glm::vec2 position) { anchoredPosition_ = position; }
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 size) { sizeDelta_ = size; }
    // Fills the parent with the given inset on every side.
    void Stretch(float inset = 0.0f);

    // The rectangle around the own pivot, in own units.
    Rect GetRect() const;
    glm::vec2 Size() const { return GetRect().size; }
    // Sets the size delta so the rectangle gets this size under the current anchors.
    void SetSize(glm::vec2 size);

    // Own units to canvas units, and the rectangle's four corners in canvas units
    // (bottom-left, top-left, top-right, bottom-right).
    glm::mat3 LocalToCanvas() const;
    // The rectangle with its own units to canvas units: GetRect and LocalToCanvas in one.
    struct Placement {
        Rect rect;
        glm::mat3 toCanvas{1.0f};
        // A point in canvas units in own units; false when the placement collapses the rectangle.
        bool CanvasPointToLocal(glm::vec2 canvasPoint, glm::vec2& local) const;
    };
    Placement GetPlacement() const { return {GetRect(), LocalToCanvas()}; }
    // The placement under the parent's rectangle placed so, for a walk down the tree that keeps its
    // parents' placements instead of working each out up to the canvas again; not for a canvas.
    Placement PlacementUnder(const Placement& parent) const;
    void GetCanvasCorners(glm::vec2 corners[4]) const;
    // The outermost canvas above (or on) this object, whose units LocalToCanvas gives; null outside one.
    const Canvas* GetRootCanvas() const;

    // Screen pixels (origin bottom-left) to own units; false when no screen canvas is above.
    bool ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2& local) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
    // The bounds of the rectangle in screen pixels (origin bottom-left); empty when no screen canvas is
    // above.
    Rect ScreenRect() const;
    // The pivot's position in screen pixels (for flying icons, arrows pointing at UI).
    glm::vec2 ScreenPosition() const;

private:
    const RectTransform* ParentRect() const;
    glm::vec2 ParentSize() const;
    Rect RectIn(glm::vec2 parentSize) const;
    glm::mat3 ToCanvasUnder(const Placement& parent) const;
    glm::mat3 OwnRotationScale() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
};

}  // namespace platform
