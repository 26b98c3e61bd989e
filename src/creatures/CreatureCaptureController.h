#pragma once

#include "interaction/InteractionController.h"
#include "platform/scene/Object.h"

namespace platform {
template <typename T>
class FieldList;
class Slider;
}  // namespace platform
namespace IdleFramework {
class UpgradeController;
}

class CreatureStateController;
class CreatureUIController;

// The catch of one creature, started by the player's sight cone touching it: while the creature stays
// in sight and the group has room, a timer fills the bar above it; when it runs out the creature is
// caught. Progress made during an earlier look carries over, less the time spent away.
class CreatureCaptureController : public InteractionController {
public:
    static constexpr const char* kHuntingUpgradeId = "player_hunting_level";
    static constexpr const char* kEfficiencyUpgradeId = "player_catching_efficiency";
    static constexpr float kMinimumCatchTime = 1.0f;

    static void Fields(platform::FieldList<CreatureCaptureController>& f);

    bool highLevel = false;
    float timeout = 2;
    platform::Ref<platform::Slider> huntingBar;
    float timer = 0;
    float progressTimer = 0;

    virtual float Timeout() const { return timeout; }
    virtual void OnTimeout();

    void Start() override;

protected:
    void StateStep() override;
    void OnInteractionBegin() override;
    void OnInteraction() override;
    void OnInteractionEnd() override;

private:
    void ShowBar(bool show);
    float CatchingEfficiency() const;

    platform::Ref<CreatureStateController> stateController;
    platform::Ref<IdleFramework::UpgradeController> huntingUpgrade;
    platform::Ref<IdleFramework::UpgradeController> catchingUpgrade;
    platform::Ref<CreatureUIController> creatureUIController;
};
