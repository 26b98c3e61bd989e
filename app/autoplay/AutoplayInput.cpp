#include "autoplay/AutoplayInput.h"

namespace app {

AutoplayInput::AutoplayInput(std::unique_ptr<platform::InputSource> person) : person_(std::move(person)) {}

void AutoplayInput::HoldStick(uint64_t frame, glm::vec2 origin, glm::vec2 offset) {
    if (!stickOrigin_) {
        // The press opens the joystick where it lands; the drag follows on the next frames.
        script_.Press(frame, origin);
        stickOrigin_ = origin;
        pointer_ = origin;
        return;
    }
    const glm::vec2 to = *stickOrigin_ + offset;
    if (to != pointer_)
        script_.Drag(frame, frame, pointer_, to);
    pointer_ = to;
}

void AutoplayInput::ReleaseStick(uint64_t frame) {
    if (!stickOrigin_)
        return;
    script_.Release(frame, pointer_);
    stickOrigin_.reset();
}

void AutoplayInput::Tap(uint64_t frame, glm::vec2 point) {
    ReleaseStick(frame);
    script_.Drag(frame + 1, frame + 1, pointer_, point);
    script_.Press(frame + 1, point);
    script_.Release(frame + 2, point);
    pointer_ = point;
    freeFrom_ = frame + 3;
}

bool AutoplayInput::IsPersonTakingOver(const platform::InputEvent& event) {
    // A gamepad stick tilted this far is pushed on purpose; a resting one reads a little off centre.
    constexpr float kDeliberateTilt = 0.5f;
    using Type = platform::InputEvent::Type;
    return event.type == Type::KeyDown || event.type == Type::PointerDown ||
           (event.type == Type::StickMove && glm::length(event.position) >= kDeliberateTilt);
}

void AutoplayInput::Collect(uint64_t frame, std::vector<platform::InputEvent>& events) {
    if (person_) {
        const size_t before = events.size();
        person_->Collect(frame, events);
        const bool wasHandedBack = handedBack_;
        for (size_t i = before; i < events.size() && !handedBack_; ++i)
            handedBack_ = IsPersonTakingOver(events[i]);
        if (handedBack_) {
            // The bot's finger lifts before the person's input counts.
            if (!wasHandedBack)
                events.insert(events.begin() + static_cast<std::ptrdiff_t>(before),
                              platform::InputEvent{platform::InputEvent::Type::ReleaseAll});
            return;
        }
        // Until the hand-over the person's pointer moves must not fight the bot's finger.
        events.resize(before);
    }
    script_.Collect(frame, events);
}

}  // namespace app
