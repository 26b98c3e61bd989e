/*
 * Turns a pointer drag, or the keys and gamepad stick when there is none, into a smoothed vector
 * on the world's ground plane. Update runs its steps in a fixed order: read the pointer, scale,
 * shape, turn by the camera, smooth, publish, then place and fade the ring. The drag state and the
 * smoothing velocity carry over between frames, and OnEnable clears them. The first joystick to
 * wake becomes the shared instance; a later one destroys its own object.
 */
#include "player/TouchJoystick.h"

#include <glm/gtc/quaternion.hpp>

#include "foundation/Smoothing.h"
#include "platform/input/Input.h"
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "player/JoystickVisual.h"

using namespace platform;

namespace {

constexpr float kMinDeltaSquared = 1e-10f;
// A resting stick reads a little off centre; below this the keyboard and stick feed nothing.
constexpr float kStickDeadZone = 0.15f;

glm::vec2 ClampLength(glm::vec2 value, float maxLength) {
    const float length = glm::length(value);
    // The direction is kept: (3, 4) limited to 2.5 becomes (1.5, 2). The second test avoids
    // dividing by zero when the limit is negative.
    if (length > maxLength && length > 0.0f)
        return value * (maxLength / length);
    return value;
}

}  // namespace

void TouchJoystick::Awake() {
    if (instance && instance.Get() != this) {
        GetScene().Destroy(GetSceneObject());
        return;
    }
    instance = this;
    if (RectTransform* root = joystick.Get())
        canvas = root->GetSceneObject().GetComponentInParent<Canvas>(true);
    guiLayers = 1 << Layers::NameToLayer("UI");
    JoystickVisual::Dress(ring.Get(), thumbstick.Get());
    OnValidate();
}

void TouchJoystick::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the shared instance when its own destruction
    // gets here.
    if (instance.Get() == this)
        instance = nullptr;
}

void TouchJoystick::OnEnable() {
    down = false;
    delta = rawInput = movement = velocity = glm::vec2(0.0f);
}

void TouchJoystick::OnValidate() {
    if (RectTransform* outer = ring.Get())
        outer->SetSizeDelta(glm::vec2(2.0f * radius));
}

Camera* TouchJoystick::Camera() {
    if (!camera)
        camera = Camera::Main();
    return camera.Get();
}

void TouchJoystick::Update() {
    ReadPointer(Input::MousePosition());
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // ReadPointer sets delta anew each held frame, so the division does not build up. With scale
    // 2, a 250 pixel drag becomes 125 and, over radius 500, an input of 0.25.
    delta /= scale > 0.0f ? scale : 1.0f;

    rawInput = down ? ShapeInput(delta / radius) : ShapeInput(DesktopInput());
    SmoothTowards(TurnByCamera(rawInput), Time::deltaTime());
    onInput.Invoke(movement);

    showJoystick = down && glm::dot(delta, delta) >= kMinDeltaSquared;
    if (showJoystick)
        PlaceVisual();
    FadeVisual(Time::unscaledDeltaTime());
}

void TouchJoystick::ReadPointer(glm::vec2 pointer) {
    if (!down) {
        // Only the press itself is tested, so a press begun over the interface never turns into a
        // drag by sliding off it.
        if (Input::GetMouseButtonDown(0) && !UiEventSystem::PointOverUi(pointer, guiLayers)) {
            down = true;
            delta = glm::vec2(0.0f);
            downPos = pointer;
        }
        return;
    }
    if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) {
        down = false;
        delta = glm::vec2(0.0f);
        return;
    }
    delta = ClampLength(pointer - downPos, radius);
}

// The curve gives a limit, not a factor: where it returns 0.5, a length of 0.8 drops to 0.5 and
// one of 0.3 stays.
glm::vec2 TouchJoystick::ShapeInput(glm::vec2 input) const {
    const float length = glm::length(input);
    return ClampLength(input, curve.Evaluate(length));
}

glm::vec2 TouchJoystick::DesktopInput() const {
    glm::vec2 keys(Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical"));
    keys = ClampLength(keys, 1.0f);
    const glm::vec2 stick = ClampLength(InputSystem::Get().GamepadStick(), 1.0f);
    if (glm::length(stick) > kStickDeadZone && glm::length(stick) > glm::length(keys))
        return stick;
    return keys;
}

glm::vec2 TouchJoystick::TurnByCamera(glm::vec2 input) {
    platform::Camera* view = Camera();
    if (!view)
        return input;
    // Only the camera's heading counts: a camera tilted down at the island must not shorten the
    // forward drag, so the drag is turned about the vertical and read back on the ground plane.
    const Transform& eye = view->GetTransform();
    glm::vec3 heading = eye.Forward();
    heading.y = 0.0f;
    // A camera looking straight down has no horizontal forward, so the top of its view serves as
    // the heading.
    if (glm::dot(heading, heading) < 1e-8f) {
        heading = eye.Up();
        heading.y = 0.0f;
    }
    if (glm::dot(heading, heading) < 1e-8f)
        return input;
    // With the camera heading along +X, an upward drag (0, 1) comes out as (1, 0).
    const glm::vec3 turned =
        LookRotation(glm::normalize(heading), glm::vec3(0, 1, 0)) * glm::vec3(input.x, 0.0f, input.y);
    return {turned.x, turned.z};
}

void TouchJoystick::SmoothTowards(glm::vec2 target, float deltaTime) {
    movement = SmoothDamp(movement, target, velocity, smoothing, deltaTime);
}

void TouchJoystick::PlaceVisual() {
    RectTransform* root = joystick.Get();
    if (!root)
        return;
    if (Transform* parent = root->GetTransform().Parent()) {
        if (RectTransform* area = parent->Owner().GetComponent<RectTransform>()) {
            glm::vec2 local;
            if (area->ScreenPointToLocal(downPos, local)) {
                const RectTransform::Rect rect = area->GetRect();
                // Turns the parent's local point into an offset from the anchor: with rect.min
                // (-400, -300), size (800, 600) and anchor (0, 0), local (100, 50) becomes (500,
                // 350).
                root->SetAnchoredPosition(local - (rect.min + rect.size * root->AnchorMin()));
            }
        }
    }
    OnValidate();
    if (RectTransform* knob = thumbstick.Get())
        knob->SetAnchoredPosition(ClampLength(delta, radius));
}

void TouchJoystick::FadeVisual(float deltaTime) {
    RectTransform* root = joystick.Get();
    if (!root)
        return;
    // With fadeTime 0.15 a 0.03 s frame changes opacity by 0.2; a fadeTime of 0 switches at once.
    const float step = fadeTime > 0.0f ? deltaTime / fadeTime : 1.0f;
    opacity = std::clamp(opacity + (showJoystick ? step : -step), 0.0f, 1.0f);
    SceneObject& object = root->GetSceneObject();
    if (CanvasGroup* group = object.GetComponent<CanvasGroup>())
        group->SetAlpha(opacity);
    // The object stays active until the fade-out ends, or the fade would never be seen.
    const bool visible = showJoystick || opacity > 0.0f;
    if (object.ActiveSelf() != visible)
        object.SetActive(visible);
}
