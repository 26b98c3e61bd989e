#pragma once

#include <glm/glm.hpp>

#include "autoplay/Goal.h"
#include "creatures/CreatureType.h"
#include "platform/scene/Object.h"

namespace platform {
class Engine;
}  // namespace platform

namespace IdleFramework {
class UpgradeController;
}  // namespace IdleFramework

class CreatureManager;
class CreatureStateController;
class InteractionController;
class PlayerController;

namespace app {

class StandingPoints;

// What the bot does next, decided from a look at the world: the tutorial's step, money lying about,
// customers waiting to pay, followers to deliver, the best buy, creatures to catch.
class Goals {
public:
    Goals(platform::Engine& engine, StandingPoints& standingPoints, GivenUpGoals& givenUp)
        : engine_(engine), standingPoints_(standingPoints), givenUp_(givenUp) {}

    // Looks again and takes up the goal worth most now.
    void Decide(const PlayerController& player);
    const Goal& Current() const { return current_; }
    // Leaves the current goal alone for a while (its way is blocked) and has none until the next look.
    void GiveUpCurrent();
    // The upgrade the bot last came to buy.
    const IdleFramework::UpgradeController* UpgradeToBuy() const { return upgradeToBuy_; }

private:
    Goal Choose(const PlayerController& player);
    bool TutorialGoal(Goal& goal);
    float Price(const InteractionController& station) const;
    bool CoinGoal(glm::vec3 from, Goal& goal);
    bool DeliverGoal(glm::vec3 from, Goal& goal);
    bool CatchGoal(glm::vec3 from, Goal& goal);
    bool CatchOf(glm::vec3 from, CreatureManager& creatures, CreatureType wanted, Goal& goal);
    bool HuntedTooLong(const CreatureStateController& creature);
    CreatureType SpeciesShortOf(const CreatureManager& creatures, int surplus) const;
    bool CashierGoal(glm::vec3 from, Goal& goal, bool onlyWithCustomers);
    bool SpendGoal(glm::vec3 from, Goal& goal);
    bool Reachable(glm::vec3 from, const Goal& goal) const;

    platform::Engine& engine_;
    StandingPoints& standingPoints_;
    GivenUpGoals& givenUp_;
    Goal current_;
    double currentSince_ = 0.0;  // since when the bot has been after the current goal
    const IdleFramework::UpgradeController* upgradeToBuy_ = nullptr;
    // The tutorial step the bot has been trying, and since when.
    platform::ObjectId tutorialStep_;
    double tutorialSince_ = 0.0;
    double payingSince_ = 0.0;  // since when a customer has been waiting to pay
};

}  // namespace app
