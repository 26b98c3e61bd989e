#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>

#include "platform/input/InputSource.h"
#include "platform/input/ScriptedInputSource.h"

namespace app {

// What the bot's fingers do, turned into scripted pointer events: one finger that either holds the
// floating joystick at a drag offset or taps a spot on the interface. In the window a person's own
// source sits beside it; the first key or press of the person, or a gamepad stick pushed, hands
// control back for good.
class AutoplayInput final : public platform::InputSource {
public:
    explicit AutoplayInput(std::unique_ptr<platform::InputSource> person = nullptr);

    // Called between frames with the number of the frame that comes next.
    void HoldStick(uint64_t frame, glm::vec2 origin, glm::vec2 offset);
    void ReleaseStick(uint64_t frame);
    // Press on one frame, release on the next, as a finger does.
    void Tap(uint64_t frame, glm::vec2 point);

    bool StickHeld() const { return stickOrigin_.has_value(); }
    bool Busy(uint64_t frame) const { return frame < freeFrom_; }
    bool HandedBack() const { return handedBack_; }

    void Collect(uint64_t frame, std::vector<platform::InputEvent>& events) override;

private:
    static bool IsPersonTakingOver(const platform::InputEvent& event);

    std::unique_ptr<platform::InputSource> person_;
    platform::ScriptedInputSource script_;
    std::optional<glm::vec2> stickOrigin_;
    glm::vec2 pointer_{0.0f};
    uint64_t freeFrom_ = 0;  // the first frame after a tap's release
    bool handedBack_ = false;
};

}  // namespace app
