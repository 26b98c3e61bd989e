/*
 * Records when two things first happen, in game time. The tutorial's end is found by comparing its
 * state between frames, the first upgrade through listeners on the scene's upgrades. EndFrame
 * searches the scene again for whatever it has not found yet or has lost.
 */
#include "RunMilestones.h"

#include "idle/UpgradeController.h"
#include "onboarding/OnboardingManager.h"
#include "platform/engine/Engine.h"

// The listeners capture this object, so they must be gone before it is.
RunMilestones::~RunMilestones() {
    StopFollowing();
}

double RunMilestones::Now() const {
    return engine_.GetClock().Time();
}

void RunMilestones::EndFrame(float /*deltaTime*/) {
    // The scene behind the loading screen arrives a few frames in; look again until it is there.
    if (!tutorial_) {
        tutorial_ = engine_.GetScene().FindObjectOfType<OnboardingManager>(true);
        // A tutorial already inactive when found leaves this false, so no end is recorded for it.
        tutorialWasRunning_ = tutorial_ && tutorial_->Active();
    }
    if (OnboardingManager* tutorial = tutorial_.Get()) {
        if (tutorialWasRunning_ && !tutorial->Active() && !tutorialDone_)
            tutorialDone_ = Now();
        tutorialWasRunning_ = tutorial->Active();
    }
    // The first entry stands for the whole list: when its upgrade is gone, all are looked up
    // again.
    if (upgrades_.empty() || !upgrades_.front().upgrade)
        FollowUpgrades();
}

void RunMilestones::FollowUpgrades() {
    // Without this, an upgrade that is still alive would get a second listener.
    StopFollowing();
    std::vector<IdleFramework::UpgradeController*> found;
    engine_.GetScene().FindObjectsOfType(found, true);
    for (IdleFramework::UpgradeController* upgrade : found) {
        const platform::ListenerId id =
            upgrade->onUpgrade.AddListener([this](IdleFramework::UpgradeController*) {
                if (!firstUpgrade_)
                    firstUpgrade_ = Now();
            });
        upgrades_.push_back({upgrade, id});
    }
}

void RunMilestones::StopFollowing() {
    for (const Followed& followed : upgrades_) {
        if (IdleFramework::UpgradeController* upgrade = followed.upgrade.Get())
            upgrade->onUpgrade.RemoveListener(followed.listener);
    }
    upgrades_.clear();
}

void RunMilestones::AddToReport(nlohmann::ordered_json& report) const {
    // Null keeps "did not happen" apart from a time of 0.
    report["tutorial_done_s"] = tutorialDone_ ? nlohmann::ordered_json(*tutorialDone_) : nullptr;
    report["first_upgrade_s"] = firstUpgrade_ ? nlohmann::ordered_json(*firstUpgrade_) : nullptr;
}
