#pragma once

#include <glm/glm.hpp>

#include "platform/animation/AnimationCurve.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
template <typename T>
class FieldList;
class Camera;
class Canvas;
class RectTransform;
}  // namespace platform

// The floating joystick: a press anywhere outside the interface opens it under the finger, and the drag,
// shaped by the response curve and smoothed over time, is published every frame through onInput.
// While no drag runs, the keyboard and a gamepad's left stick feed the same input on desktops.
class TouchJoystick : public platform::Component {
public:
    using InputEvent = platform::Event<glm::vec2>;

    static void Fields(platform::FieldList<TouchJoystick>& f);

    static TouchJoystick* Instance() { return instance.Get(); }

    // The longest drag counted, in screen pixels; also half the ring's size in UI units.
    float radius = 500;
    // Smoothing time of the published movement, seconds.
    float smoothing = 0.9f;
    // The largest length the raw input may keep, by its length.
    platform::AnimationCurve curve = platform::AnimationCurve::Constant(1.0f);
    // Empty: the scene's main camera, found at first use.
    platform::Ref<platform::Camera> camera;
    platform::Ref<platform::RectTransform> joystick;
    platform::Ref<platform::RectTransform> ring;
    platform::Ref<platform::RectTransform> thumbstick;
    // Seconds the ring and knob take to fade in or out.
    float fadeTime = 0.15f;
    InputEvent onInput;

    glm::vec2 RawInput() const { return rawInput; }
    float Horizontal() const { return movement.x; }
    float Vertical() const { return movement.y; }
    bool Down() const { return down; }
    bool Shown() const { return showJoystick; }
    glm::vec2 Delta() const { return delta; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void OnValidate();

private:
    platform::Camera* Camera();
    void ReadPointer(glm::vec2 pointer);
    glm::vec2 ShapeInput(glm::vec2 drag) const;
    glm::vec2 DesktopInput() const;
    glm::vec2 TurnByCamera(glm::vec2 input);
    void SmoothTowards(glm::vec2 target, float deltaTime);
    void PlaceVisual();
    void FadeVisual(float deltaTime);

    // Checked, so a joystick of an engine run that ended without its destruction step is never reached.
    static inline platform::Ref<TouchJoystick> instance;

    bool down = false;
    glm::vec2 downPos{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 rawInput{0.0f};
    glm::vec2 movement{0.0f};
    glm::vec2 velocity{0.0f};
    int guiLayers = 0;
    platform::Ref<platform::Canvas> canvas;
    bool showJoystick = false;
    float opacity = 0;
};
