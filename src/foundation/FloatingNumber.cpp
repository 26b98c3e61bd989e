/*
 * Shows a short text that rises from a place in the world, fades and is removed. Spawn copies the
 * template, sets the text and schedules the copy's destruction, while Start runs the rise and
 * fade; both take their timing from the same seconds field.
 */
#include "foundation/FloatingNumber.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"

void FloatingNumber::Spawn(platform::Scene& scene, const platform::Template& floating, glm::vec3 at,
                           const std::string& text) {
    if (floating.IsEmpty())
        return;
    platform::SceneObject& copy = scene.Instantiate(floating, at, glm::quat(1, 0, 0, 0));
    if (FloatingNumber* number = copy.GetComponent<FloatingNumber>()) {
        if (platform::TextLabel* shown = number->label.Get())
            shown->SetText(text);
        scene.Destroy(copy, number->seconds);
    } else {
        // Without the component nothing would animate this copy or time its removal, so it goes at
        // once.
        scene.Destroy(copy);
    }
}

void FloatingNumber::Start() {
    platform::Transform& placement = GetTransform();
    platform::DOMoveY(placement, placement.Position().y + rise, seconds)
        .SetEase(platform::Ease::OutCubic)
        .SetLink(GetSceneObject());
    if (platform::CanvasGroup* fading = group.Get()) {
        platform::Ref<platform::CanvasGroup> faded(fading);
        // Full opacity holds for the first half: with seconds at 1.2, the fade waits 0.6 and then
        // runs 0.6.
        platform::DOValue(1, 0, seconds * 0.5f,
                          [faded](float alpha) {
                              if (platform::CanvasGroup* target = faded.Get())
                                  target->SetAlpha(alpha);
                          })
            .SetDelay(seconds * 0.5f)
            .SetLink(GetSceneObject());
    }
}
