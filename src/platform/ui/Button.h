#pragma once

#include <glm/glm.hpp>

#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Image;

// Clicked when the pointer is pressed and released over it (or over a child) while it is interactable.
// Tints the image on its object: darker while held, faded while not interactable.
class Button : public Component {
public:
    static void Fields(FieldList<Button>& f);

    // Multiplied into the image while not interactable: faded by default; a button whose label must
    // stay readable on it darkens instead.
    glm::vec4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    UiEvent<>& OnClick() { return onClick_; }
    // A tap that lands on it while it is shown but not interactable, so the game can say why.
    UiEvent<>& OnRefused() { return onRefused_; }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Its own flag and every group above it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    // The colour the renderer multiplies into the button's image.
    glm::vec4 Tint() const;

    // Called by the event system.
    void SetPressed(bool pressed) { pressed_ = pressed; }
    void Click();
    void Refuse();

private:
    UiEvent<> onClick_;
    UiEvent<> onRefused_;
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace platform
