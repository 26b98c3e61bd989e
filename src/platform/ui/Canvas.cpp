/*
 * Works out how many screen pixels one canvas unit covers, how large a canvas is in its own units,
 * and what the groups above an object add up to. The scale factor feeds the size, so a screen
 * canvas follows the screen, while a world canvas skips the scaling. The root search and the group
 * walk both climb the transform parents and read current values on each call.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace platform {

float Canvas::ScaleFactor() const {
    if (renderMode_ == CanvasRenderMode::WorldSpace)
        return 1.0f;
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0)
        return constantScale_;
    // Blend in log space, so a screen twice as wide and half as high keeps the scale at 1 with a 0.5 match.
    const glm::vec2 screen = Screen::Size();
    // Reference 1920x1080 on a 3840x1080 screen gives logs 1 and 0; a match of 0.5 blends them to
    // 0.5, a scale of about 1.41.
    const float logWidth = std::log2(screen.x / referenceResolution_.x);
    const float logHeight = std::log2(screen.y / referenceResolution_.y);
    return std::exp2(glm::mix(logWidth, logHeight, glm::clamp(match_, 0.0f, 1.0f)));
}

glm::vec2 Canvas::Size() const {
    if (renderMode_ == CanvasRenderMode::WorldSpace) {
        const RectTransform* rect = GetComponent<RectTransform>();
        return rect ? rect->SizeDelta() : glm::vec2(100.0f);
    }
    return Screen::Size() / ScaleFactor();
}

bool Canvas::IsRootCanvas() const {
    const Transform* parent = GetTransform().Parent();
    return !parent || !parent->Owner().GetComponentInParent<Canvas>(true);
}

const Canvas& Canvas::RootCanvas() const {
    const Canvas* root = this;
    while (const Transform* parent = root->GetTransform().Parent()) {
        const Canvas* above = parent->Owner().GetComponentInParent<Canvas>(true);
        if (!above)
            break;
        root = above;
    }
    return *root;
}

// Alphas multiply, so groups of 0.5 and 0.5 give 0.25, while one false flag anywhere turns the
// result false.
GroupState EffectiveGroupState(const SceneObject& object) {
    GroupState state;
    for (const Transform* node = &object.GetTransform(); node; node = node->Parent()) {
        const SceneObject& owner = node->Owner();
        std::vector<CanvasGroup*> groups;
        owner.GetComponents(groups);
        for (const CanvasGroup* group : groups) {
            if (!group->Enabled())
                continue;
            state.alpha *= group->Alpha();
            state.interactable = state.interactable && group->Interactable();
            state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
        }
        // Checked after the object's own groups, so those on the root canvas still count. A nested
        // canvas does not end the walk.
        if (const Canvas* canvas = owner.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
            break;
    }
    return state;
}

}  // namespace platform
