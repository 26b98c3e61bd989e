#include "autoplay/AutoplayBot.h"

#include "autoplay/AutoplayInput.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "player/PlayerController.h"

namespace app {

namespace {

// Frames between two looks at the world; a person's reaction time is about this.
constexpr uint64_t kDecisionFrames = 6;

}  // namespace

AutoplayBot::AutoplayBot(platform::Engine& engine, AutoplayInput& input)
    : engine_(engine),
      input_(input),
      givenUp_(engine.GetClock()),
      goals_(engine, standingPoints_, givenUp_),
      fingers_(engine, input),
      steering_(engine, input, standingPoints_) {}

void AutoplayBot::EndFrame(float) {
    if (input_.HandedBack())
        return;
    const uint64_t nextFrame = engine_.GetClock().FrameCount() + 1;
    if (input_.Busy(nextFrame))
        return;
    auto* player = engine_.GetScene().FindObjectOfType<PlayerController>();
    if (!player)
        return;
    const glm::vec3 position = player->GetTransform().Position();
    if (nextFrame >= nextDecision_) {
        nextDecision_ = nextFrame + kDecisionFrames;
        // An open popup's button first, once read, then the upgrade the bot came for.
        if (fingers_.TapInterface(nextFrame, goals_.Current().aim, goals_.UpgradeToBuy())) {
            steering_.ForgetPath();
            return;
        }
        const Goal before = goals_.Current();
        goals_.Decide(*player);
        const Goal& chosen = goals_.Current();
        if (chosen.key != before.key || chosen.aim != before.aim)
            steering_.Replan();
        // Progress counts per kind of errand: one coin after another is one walk.
        if (chosen.aim != before.aim)
            steering_.RestartProgressCheck(position);
        aim_ = chosen.aim;
    }
    if (!steering_.Walk(nextFrame, position, goals_.Current()))
        goals_.GiveUpCurrent();
}

}  // namespace app
