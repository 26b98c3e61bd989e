#pragma once

#include <glm/glm.hpp>

namespace platform {
class Canvas;
class RectTransform;
}  // namespace platform

class TouchJoystick;

// What the floating joystick looks like: a ring and a knob on the screen UI. Images left without a
// picture get a drawn ring and disc, so a scene only has to place and colour them.
namespace JoystickVisual {

inline constexpr glm::vec4 kRingColor{1.0f, 0.86f, 0.3f, 0.9f};
inline constexpr glm::vec4 kKnobColor{1.0f, 1.0f, 1.0f, 0.95f};

void Dress(platform::RectTransform* ring, platform::RectTransform* thumbstick);

// A joystick with its ring and knob on a screen canvas, the way a scene file places it.
TouchJoystick& Build(platform::Canvas& canvas);

}  // namespace JoystickVisual
