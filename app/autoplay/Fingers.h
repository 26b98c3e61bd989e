#pragma once

#include <cstdint>

#include "autoplay/Goal.h"
#include "platform/scene/Object.h"

namespace platform {
class Button;
class Engine;
}  // namespace platform

namespace IdleFramework {
class UpgradeController;
}  // namespace IdleFramework

namespace app {

class AutoplayInput;

// The bot's taps on the interface: an open popup's button once read, then the upgrade the bot came
// for on the open panel. A tap lands only where a finger would hit the button.
class Fingers {
public:
    Fingers(platform::Engine& engine, AutoplayInput& input) : engine_(engine), input_(input) {}

    // Taps on the next frame what the bot, after `aim`, would tap now; false when nothing is to tap.
    // Come for `upgradeToBuy`, the bot buys that one; on the tutorial's step, the cheapest.
    bool TapInterface(uint64_t nextFrame, Aim aim, const IdleFramework::UpgradeController* upgradeToBuy);

private:
    platform::Button* ButtonToTap(Aim aim, const IdleFramework::UpgradeController* upgradeToBuy);
    platform::Button* PopupButton() const;
    bool HasRead(const platform::Button& popup);

    platform::Engine& engine_;
    AutoplayInput& input_;
    // The popup on screen, and since when.
    platform::ObjectId popupSeen_;
    double popupSince_ = 0.0;
};

}  // namespace app
