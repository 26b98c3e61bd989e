#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/input/Key.h"

namespace platform {

// One thing that happened on a device. Pointer positions are screen pixels with the origin at the bottom-left
// corner and y pointing up; button 0 is the primary pointer (left mouse button or the first finger).
struct InputEvent {
    // StickMove carries a gamepad's left stick in position: x right, y up, each in -1..1.
    enum class Type { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, ReleaseAll, StickMove };
    Type type = Type::PointerMove;
    int button = 0;
    glm::vec2 position{0.0f};
    Key key = Key::None;
};

// Where input comes from: the window's events, or a script in tests, benchmarks and the autoplay bot.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends what happened since the last call; called once at the start of every frame.
    virtual void Collect(uint64_t frame, std::vector<InputEvent>& events) = 0;
};

}  // namespace platform
