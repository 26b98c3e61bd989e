#pragma once

#include <glm/glm.hpp>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
template <typename T>
class FieldList;
class Canvas;
class Image;
class RectTransform;
}  // namespace platform

// The older fixed-radius joystick: its background appears where a drag starts and its knob follows the
// pointer halfway each frame; the direction goes out through a static event. The player does not use it.
class JoystickControler : public platform::Component {
public:
    // (normalised direction, first touch)
    using JoystickEvent = platform::Event<glm::vec2, bool>;
    static JoystickEvent GetJoystick;

    static void Fields(platform::FieldList<JoystickControler>& f);

    platform::Ref<platform::Canvas> canvas;
    platform::Ref<platform::Image> joystickBAckground;
    platform::Ref<platform::Image> joystick;
    glm::vec2 direction{0.0f};
    glm::vec2 normalizedDirection{0.0f};
    bool isEnabled = false;
    float radius = 300;

    void ResetJoystick();
    void Update() override;

private:
    void KnobStep(glm::vec2 pointer, bool firstTouch);
    platform::RectTransform* Rect(const platform::Ref<platform::Image>& image) const;

    glm::vec2 parentPosition{0.0f};
    bool started = false;
    bool drag = false;
};
