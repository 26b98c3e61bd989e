/*
 * Builds a script of input events keyed by frame number and hands them out as the frames come up.
 * The building calls all end in Add, which files one event in the ordered multimap, and each
 * returns the source so calls can be chained in any frame order. Collect then drains the script
 * from its front.
 */
#include "platform/input/ScriptedInputSource.h"

namespace platform {

ScriptedInputSource& ScriptedInputSource::Add(uint64_t frame, InputEvent event) {
    script_.emplace(frame, event);
    return *this;
}

ScriptedInputSource& ScriptedInputSource::Press(uint64_t frame, glm::vec2 position, int button) {
    return Add(frame, {InputEvent::Type::PointerDown, button, position, Key::None});
}

ScriptedInputSource& ScriptedInputSource::Drag(uint64_t first, uint64_t last, glm::vec2 from, glm::vec2 to) {
    // With `last` at or before `first` there are no steps, and one move straight to `to` is filed
    // on frame `first`. Otherwise both ends count: frames 10 to 14 give 4 steps and 5 moves, at t
    // = 0, 0.25, 0.5, 0.75 and 1.
    const uint64_t steps = last > first ? last - first : 0;
    for (uint64_t step = 0; step <= steps; ++step) {
        const float t = steps == 0 ? 1.0f : static_cast<float>(step) / static_cast<float>(steps);
        Add(first + step, {InputEvent::Type::PointerMove, 0, from + (to - from) * t, Key::None});
    }
    return *this;
}

ScriptedInputSource& ScriptedInputSource::Release(uint64_t frame, glm::vec2 position, int button) {
    return Add(frame, {InputEvent::Type::PointerUp, button, position, Key::None});
}

ScriptedInputSource& ScriptedInputSource::Tap(uint64_t frame, glm::vec2 position) {
    return Press(frame, position).Release(frame, position);
}

ScriptedInputSource& ScriptedInputSource::HoldKey(Key key, uint64_t first, uint64_t last) {
    return KeyDown(first, key).KeyUp(last, key);
}

ScriptedInputSource& ScriptedInputSource::KeyDown(uint64_t frame, Key key) {
    return Add(frame, {InputEvent::Type::KeyDown, 0, {}, key});
}

ScriptedInputSource& ScriptedInputSource::KeyUp(uint64_t frame, Key key) {
    return Add(frame, {InputEvent::Type::KeyUp, 0, {}, key});
}

ScriptedInputSource& ScriptedInputSource::MoveStick(uint64_t frame, glm::vec2 value) {
    return Add(frame, {InputEvent::Type::StickMove, 0, value, Key::None});
}

void ScriptedInputSource::Collect(uint64_t frame, std::vector<InputEvent>& events) {
    // Everything due up to this frame, so a script starting before the first frame is not lost.
    auto end = script_.upper_bound(frame);
    for (auto it = script_.begin(); it != end; ++it)
        events.push_back(it->second);
    // Erasing what was handed out delivers each event once.
    script_.erase(script_.begin(), end);
}

}  // namespace platform
