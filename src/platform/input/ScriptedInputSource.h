#pragma once

#include <map>

#include "platform/input/InputSource.h"

namespace platform {

// Input played back by frame number (the engine's frame count, 1 for the first frame).
class ScriptedInputSource final : public InputSource {
public:
    ScriptedInputSource& Press(uint64_t frame, glm::vec2 position, int button = 0);
    // Moves the held pointer in even steps, one per frame, arriving at `to` on frame `last`.
    ScriptedInputSource& Drag(uint64_t first, uint64_t last, glm::vec2 from, glm::vec2 to);
    ScriptedInputSource& Release(uint64_t frame, glm::vec2 position, int button = 0);
    // Press and release at one spot.
    ScriptedInputSource& Tap(uint64_t frame, glm::vec2 position);
    // Holds the key down from frame `first` and lets it go on frame `last`.
    ScriptedInputSource& HoldKey(Key key, uint64_t first, uint64_t last);
    ScriptedInputSource& KeyDown(uint64_t frame, Key key);
    ScriptedInputSource& KeyUp(uint64_t frame, Key key);
    // Puts a gamepad's left stick at value (x right, y up) from this frame on.
    ScriptedInputSource& MoveStick(uint64_t frame, glm::vec2 value);

    void Collect(uint64_t frame, std::vector<InputEvent>& events) override;

private:
    ScriptedInputSource& Add(uint64_t frame, InputEvent event);

    std::multimap<uint64_t, InputEvent> script_;  // equal frames keep the order they were added in
};

}  // namespace platform
