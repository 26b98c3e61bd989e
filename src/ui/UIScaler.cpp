/*
 * Tweens the target between the scale it had at Start and objectScale as the player enters and
 * leaves the trigger.
 */
#include "ui/UIScaler.h"

#include "foundation/PlayerAvatar.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

using namespace platform;

void UIScaler::Start() {
    // Read once, so a later change to the resting scale is not picked up.
    if (SceneObject* target = objectToScale.Get())
        originalScale = target->GetTransform().LocalScale();
}

bool UIScaler::IsPlayer(const Collider& other) {
    return other.GetSceneObject().GetComponent<PlayerAvatar>() != nullptr;
}

void UIScaler::OnTriggerEnter(Collider& other) {
    if (IsPlayer(other))
        ScaleTo(objectScale);
}

void UIScaler::OnTriggerExit(Collider& other) {
    if (IsPlayer(other))
        ScaleTo(originalScale);
}

void UIScaler::ScaleTo(glm::vec3 scale) {
    SceneObject* target = objectToScale.Get();
    if (!target)
        return;
    // The other direction's tween stops where it is.
    Tweens().Kill(target->GetTransform());
    // The tween lasts the full half second even when it starts partway.
    DOScale(target->GetTransform(), scale, kTweenSeconds);
}
