#pragma once

#include <glm/glm.hpp>

#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/LiveComponents.h"

namespace platform {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

// The root of a piece of UI. A screen canvas covers the screen and scales its contents from a reference
// resolution; a world canvas lies in the scene at its object's placement (one canvas unit is one unit of
// the object's local space, so scale the object down, e.g. 0.01). Higher sorting orders draw later and
// are hit first. Needs a RectTransform on the same object.
class Canvas : public Component, public Listed<Canvas> {
public:
    static void Fields(FieldList<Canvas>& f);

    CanvasRenderMode RenderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Scaling with the screen: a zero reference resolution keeps the constant scale factor.
    glm::vec2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(glm::vec2 resolution) { referenceResolution_ = resolution; }
    // 0 follows the width, 1 the height, between them a logarithmic blend.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = match; }
    float ConstantScaleFactor() const { return constantScale_; }
    void SetConstantScaleFactor(float factor) { constantScale_ = factor; }
    // A world canvas that always faces the camera (bars and labels above characters).
    bool Billboard() const { return billboard_; }
    void SetBillboard(bool billboard) { billboard_ = billboard; }

    float ScaleFactor() const;
    // The canvas size in canvas units (the screen divided by the scale factor, or the authored size of a
    // world canvas).
    glm::vec2 Size() const;
    bool IsRootCanvas() const;
    // The outermost canvas this one is nested in (itself when it is a root).
    const Canvas& RootCanvas() const;

private:
    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    glm::vec2 referenceResolution_{0.0f};
    float match_ = 0.5f;
    float constantScale_ = 1.0f;
    bool billboard_ = false;
};

// Fades and locks a subtree of UI: alpha multiplies the opacity of everything below, a group that does
// not block raycasts lets pointers through, a non-interactable one disables the buttons below.
class CanvasGroup : public Component {
public:
    static void Fields(FieldList<CanvasGroup>& f);

    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = glm::clamp(alpha, 0.0f, 1.0f); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

// What the groups above an object (up to and including its canvas) add up to.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState EffectiveGroupState(const SceneObject& object);

}  // namespace platform
