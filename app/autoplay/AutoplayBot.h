#pragma once

#include <cstdint>

#include "autoplay/Fingers.h"
#include "autoplay/Goal.h"
#include "autoplay/Goals.h"
#include "autoplay/StandingPoints.h"
#include "autoplay/Steering.h"
#include "platform/engine/EngineService.h"

namespace platform {
class Engine;
}  // namespace platform

namespace app {

class AutoplayInput;

// Plays the game the way a person does. Between frames it looks at the world (where the creatures,
// stations, coins and pay spots are, what the tutorial points at) and decides what to do; it acts only
// through its fingers on the scripted input: the floating joystick to walk along navigation-mesh paths,
// taps on the interface's buttons.
class AutoplayBot final : public platform::EngineService {
public:
    AutoplayBot(platform::Engine& engine, AutoplayInput& input);

    void EndFrame(float deltaTime) override;

    // What the bot is after, for tests and the watchable demo.
    Aim CurrentAim() const { return aim_; }

private:
    platform::Engine& engine_;
    AutoplayInput& input_;
    StandingPoints standingPoints_;
    GivenUpGoals givenUp_;
    Goals goals_;
    Fingers fingers_;
    Steering steering_;
    Aim aim_ = Aim::None;
    uint64_t nextDecision_ = 0;
};

}  // namespace app
