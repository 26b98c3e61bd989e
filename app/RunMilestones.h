#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/EngineService.h"
#include "platform/events/Event.h"
#include "platform/scene/Object.h"

namespace platform {
class Engine;
}  // namespace platform
namespace IdleFramework {
class UpgradeController;
}  // namespace IdleFramework
class OnboardingManager;

// Notes the game time of the run's milestones for its report: the tutorial's end and the first upgrade
// bought. A milestone that did not happen in this run reports null.
class RunMilestones : public platform::EngineService {
public:
    explicit RunMilestones(platform::Engine& engine) : engine_(engine) {}
    ~RunMilestones() override;

    void EndFrame(float deltaTime) override;
    // Adds "tutorial_done_s" and "first_upgrade_s".
    void AddToReport(nlohmann::ordered_json& report) const;

private:
    void FollowUpgrades();
    void StopFollowing();
    double Now() const;

    platform::Engine& engine_;
    platform::Ref<OnboardingManager> tutorial_;
    bool tutorialWasRunning_ = false;
    std::optional<double> tutorialDone_;
    std::optional<double> firstUpgrade_;
    struct Followed {
        platform::Ref<IdleFramework::UpgradeController> upgrade;
        platform::ListenerId listener = 0;
    };
    std::vector<Followed> upgrades_;
};
