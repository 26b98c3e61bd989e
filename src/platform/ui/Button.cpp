/*
 * Derives a button's tint, clicks and refusals from one interactability test, worked out afresh on
 * each call.
 */
#include "platform/ui/Button.h"

#include "platform/ui/Canvas.h"

namespace platform {

bool Button::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && EffectiveGroupState(GetSceneObject()).interactable;
}

glm::vec4 Button::Tint() const {
    if (!IsInteractable())
        return disabledTint;
    if (pressed_)
        return {0.78f, 0.78f, 0.78f, 1.0f};
    return glm::vec4(1.0f);
}

void Button::Click() {
    if (IsInteractable())
        onClick_.Invoke();
}

void Button::Refuse() {
    // An inactive or disabled button fires neither event; a refusal means its own flag or a group
    // blocks it.
    if (IsActiveAndEnabled() && !IsInteractable())
        onRefused_.Invoke();
}

}  // namespace platform
