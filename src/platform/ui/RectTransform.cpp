/*
 * Resolves anchors, offsets and pivots into sizes, and chains 2D matrices from a rectangle up to
 * its root canvas. Sizes flow down from that canvas, which takes its size from itself and not from
 * its anchors. Local coordinates have the pivot at the origin, and canvas coordinates become
 * pixels through the root canvas's scale factor. Hit tests run the same chain backwards, from
 * pixels to canvas units to local coordinates.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {

glm::mat3 Translation(glm::vec2 offset) {
    glm::mat3 m(1.0f);
    // glm matrices are stored by column, so the offset goes in the third one.
    m[2] = glm::vec3(offset, 1.0f);
    return m;
}

// Scales first and then rotates, so the scale acts along the rectangle's own axes.
glm::mat3 RotationScale(float radians, glm::vec2 scale) {
    const float c = std::cos(radians), s = std::sin(radians);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0);
    return m;
}

}  // namespace

void RectTransform::Stretch(float inset) {
    anchorMin_ = glm::vec2(0.0f);
    anchorMax_ = glm::vec2(1.0f);
    anchoredPosition_ = glm::vec2(0.0f);
    // The anchors already span the parent, so the delta removes both margins: an inset of 10 in a
    // 200 wide parent leaves 180.
    sizeDelta_ = glm::vec2(-2.0f * inset);
    pivot_ = glm::vec2(0.5f);
}

const RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->Owner().GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::ParentSize() const {
    const RectTransform* parent = ParentRect();
    // Without a parent rectangle the anchors contribute nothing and the size is just the size
    // delta.
    return parent ? parent->Size() : glm::vec2(0.0f);
}

// For a parent 200 wide, anchors at 0.25 and 0.75 and a delta of 20 give a width of 120; a centred
// pivot puts the left edge at -60.
RectTransform::Rect RectTransform::RectIn(glm::vec2 parentSize) const {
    const glm::vec2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_ * size, size};
}

RectTransform::Rect RectTransform::GetRect() const {
    // A root canvas decides its own size.
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
        const glm::vec2 size = canvas->Size();
        return {-pivot_ * size, size};
    }
    return RectIn(ParentSize());
}

// Solves RectIn for the size delta, leaving anchors and pivot alone.
void RectTransform::SetSize(glm::vec2 size) {
    sizeDelta_ = size - ParentSize() * (anchorMax_ - anchorMin_);
}

glm::mat3 RectTransform::OwnRotationScale() const {
    const Transform& transform = GetTransform();
    return RotationScale(glm::radians(transform.LocalEulerAngles().z), glm::vec2(transform.LocalScale()));
}

// Read from the right: rotate and scale about the pivot, move to the anchor point plus offset,
// then apply the parent. The pivot also picks the point between the anchors, so a stretched
// rectangle with no offset and no delta covers its parent exactly.
glm::mat3 RectTransform::ToCanvasUnder(const Placement& parent) const {
    const glm::vec2 anchorPoint =
        parent.rect.min + parent.rect.size * glm::mix(anchorMin_, anchorMax_, pivot_);
    return parent.toCanvas * Translation(anchorPoint + anchoredPosition_) * OwnRotationScale();
}

glm::mat3 RectTransform::LocalToCanvas() const {
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
        // A screen canvas has its origin at the bottom-left; a world canvas is centred on its pivot.
        if (canvas->RenderMode() == CanvasRenderMode::WorldSpace)
            return glm::mat3(1.0f);
        return Translation(pivot_ * canvas->Size());
    }
    const RectTransform* parent = ParentRect();
    if (!parent)
        return Translation(anchoredPosition_) * OwnRotationScale();
    return ToCanvasUnder(parent->GetPlacement());
}

// Works from the parent's placement alone, so a walk down the tree need not climb again for each
// child. It makes no root canvas test and fits rectangles below one.
RectTransform::Placement RectTransform::PlacementUnder(const Placement& parent) const {
    return {RectIn(parent.rect.size), ToCanvasUnder(parent)};
}

bool RectTransform::Placement::CanvasPointToLocal(glm::vec2 canvasPoint, glm::vec2& local) const {
    // A zero scale collapses the rectangle; nothing can be inside it.
    if (std::abs(glm::determinant(toCanvas)) < 1e-12f)
        return false;
    local = glm::vec2(glm::inverse(toCanvas) * glm::vec3(canvasPoint, 1.0f));
    return true;
}

// The order is bottom-left, top-left, top-right, bottom-right, which image quads rely on.
void RectTransform::GetCanvasCorners(glm::vec2 corners[4]) const {
    const Rect rect = GetRect();
    const glm::mat3 toCanvas = LocalToCanvas();
    const glm::vec2 local[4] = {rect.min, {rect.min.x, rect.Max().y}, rect.Max(), {rect.Max().x, rect.min.y}};
    for (int i = 0; i < 4; ++i)
        corners[i] = glm::vec2(toCanvas * glm::vec3(local[i], 1.0f));
}

const Canvas* RectTransform::GetRootCanvas() const {
    const Canvas* nearest = GetSceneObject().GetComponentInParent<Canvas>(true);
    return nearest ? &nearest->RootCanvas() : nullptr;
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2& local) const {
    const Canvas* canvas = GetRootCanvas();
    if (!canvas || canvas->RenderMode() != CanvasRenderMode::ScreenSpaceOverlay)
        return false;
    // The rectangle stays empty because the conversion uses only the matrix. At a scale of 2,
    // pixel 300 is canvas unit 150.
    return Placement{{}, LocalToCanvas()}.CanvasPointToLocal(screenPoint / canvas->ScaleFactor(), local);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    glm::vec2 local;
    // The conversion must come first: when it fails, local is unset and the second test is not
    // reached.
    return ScreenPointToLocal(screenPoint, local) && GetRect().Contains(local);
}

// A rotated rectangle yields its upright bounding box: a 100 unit square turned by 45 degrees is
// about 141 wide at scale 1. Without an overlay root canvas the result is empty.
RectTransform::Rect RectTransform::ScreenRect() const {
    const Canvas* canvas = GetRootCanvas();
    if (!canvas || canvas->RenderMode() != CanvasRenderMode::ScreenSpaceOverlay)
        return {};
    glm::vec2 corners[4];
    GetCanvasCorners(corners);
    glm::vec2 low = corners[0], high = corners[0];
    for (const glm::vec2 corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    const float scale = canvas->ScaleFactor();
    return {low * scale, (high - low) * scale};
}

glm::vec2 RectTransform::ScreenPosition() const {
    const Canvas* canvas = GetRootCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // The local origin is the pivot, so this is where the pivot lands. Under a world canvas the
    // scale is 1 and the result stays in canvas units.
    return glm::vec2(LocalToCanvas() * glm::vec3(0, 0, 1)) * scale;
}

}  // namespace platform
