/*
 * Turns mouse input into knob movement and direction events while isEnabled is set. A press sends
 * a first-touch event, the first held frame places and shows the background, and holding keeps
 * sending directions. Release resets the state and sends a zero direction so listeners stop.
 */
#include "player/JoystickControler.h"

#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

JoystickControler::JoystickEvent JoystickControler::GetJoystick;

RectTransform* JoystickControler::Rect(const Ref<Image>& image) const {
    const Image* found = image.Get();
    return found ? found->GetComponent<RectTransform>() : nullptr;
}

void JoystickControler::ResetJoystick() {
    started = false;
    direction = normalizedDirection = glm::vec2(0.0f);
    if (RectTransform* knob = Rect(joystick))
        knob->SetAnchoredPosition(glm::vec2(0.0f));
    if (RectTransform* background = Rect(joystickBAckground)) {
        background->SetAnchoredPosition(glm::vec2(0.0f));
        background->GetSceneObject().SetActive(false);
    }
    drag = false;
}

void JoystickControler::Update() {
    if (!isEnabled)
        return;
    const glm::vec2 pointer = Input::MousePosition();
    // The reset clears drag before the checks below, so the release frame does not step the knob
    // again and follow the zero with a stale direction.
    if (Input::GetMouseButtonUp(0)) {
        ResetJoystick();
        GetJoystick.Invoke(glm::vec2(0.0f), false);
    }
    if (Input::GetMouseButtonDown(0)) {
        started = true;
        // The button also counts as held in the press frame, so KnobStep runs again below with
        // firstTouch false.
        KnobStep(pointer, true);
    }
    const bool held = Input::GetMouseButton(0);
    if (held && !drag) {
        if (RectTransform* background = Rect(joystickBAckground)) {
            glm::vec2 local;
            if (background->ScreenPointToLocal(pointer, local)) {
                parentPosition = local;
                background->SetAnchoredPosition(local);
            }
            background->GetSceneObject().SetActive(true);
        }
        drag = true;
    }
    if (held || drag)
        KnobStep(pointer, false);
}

void JoystickControler::KnobStep(glm::vec2 pointer, bool firstTouch) {
    RectTransform* background = Rect(joystickBAckground);
    RectTransform* knob = Rect(joystick);
    glm::vec2 local;
    if (!background || !knob || !background->ScreenPointToLocal(pointer, local))
        return;
    // With the pointer still at 100, the knob goes from 0 to 50, 75, then 87.5.
    glm::vec2 position = glm::mix(knob->AnchoredPosition(), local, 0.5f);
    const float length = glm::length(position);
    // At radius 300, (300, 400) has length 500 and shrinks to (180, 240), which is reported as
    // (0.6, 0.8).
    if (length > radius)
        position *= radius / length;
    direction = position;
    knob->SetAnchoredPosition(position);
    normalizedDirection = radius > 0.0f ? direction / radius : glm::vec2(0.0f);
    GetJoystick.Invoke(normalizedDirection, firstTouch);
}
