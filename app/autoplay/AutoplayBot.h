#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "autoplay/PathFollower.h"
#include "creatures/CreatureType.h"
#include "platform/engine/EngineService.h"
#include "platform/scene/Object.h"

namespace platform {
class Button;
class Engine;
class Transform;
}  // namespace platform

namespace IdleFramework {
class UpgradeController;
}  // namespace IdleFramework

class CreatureManager;
class CreatureStateController;
class InteractionController;
class PlayerController;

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
    enum class Aim { None, Tutorial, Coin, Deliver, Catch, Cashier, PaySpot, Upgrade, Wait };
    Aim CurrentAim() const { return aim_; }

private:
    struct Goal {
        Aim aim = Aim::None;
        glm::vec3 point{0.0f};
        // What the goal is about, to notice a change and to give up on it. An id, not an address: a
        // coin or creature made later may take a gone one's memory, and must not inherit its goal.
        platform::ObjectId key;
        float arrive = 0.5f;   // ground distance that counts as there
        bool inSight = false;  // a creature to keep in the sight cone rather than to walk onto
    };

    bool TapInterface(uint64_t nextFrame);
    platform::Button* ButtonToTap();
    platform::Button* PopupButton() const;
    bool HasRead(const platform::Button& popup);
    Goal ChooseGoal(const PlayerController& player);
    bool TutorialGoal(const PlayerController& player, Goal& goal);
    float Price(const InteractionController& station) const;
    bool CoinGoal(glm::vec3 from, Goal& goal);
    bool DeliverGoal(glm::vec3 from, Goal& goal);
    bool CatchGoal(glm::vec3 from, Goal& goal);
    bool CatchOf(glm::vec3 from, CreatureManager& creatures, CreatureType wanted, Goal& goal);
    bool HuntedTooLong(const CreatureStateController& creature);
    CreatureType SpeciesShortOf(const CreatureManager& creatures, int surplus) const;
    bool CashierGoal(glm::vec3 from, Goal& goal, bool onlyWithCustomers);
    bool SpendGoal(glm::vec3 from, Goal& goal);
    glm::vec3 StandAt(const InteractionController& controller) const;
    bool Reachable(glm::vec3 from, const Goal& goal);
    std::vector<PathFollower::Circle> PaySpotsToAvoid() const;
    bool GivenUp(platform::ObjectId key) const;
    void GiveUp(platform::ObjectId key, double seconds);
    void Walk(uint64_t nextFrame, glm::vec3 position);
    bool KeepInSight(uint64_t nextFrame, glm::vec3 position);
    glm::vec2 SteerClear(glm::vec3 position, glm::vec2 heading) const;
    void NoticeStuck(glm::vec3 position);
    std::optional<glm::vec2> StickOrigin() const;
    void Steer(uint64_t nextFrame, glm::vec2 drag);
    glm::vec2 DragFor(glm::vec2 groundDirection) const;

    platform::Engine& engine_;
    AutoplayInput& input_;
    PathFollower path_;
    std::vector<PathFollower::Circle> avoid_;  // the pay spots the current walk keeps out of
    Goal goal_;
    double goalSince_ = 0.0;  // since when the bot has been after the current goal
    // Where the player stands for each controller, looked up afresh at every decision.
    std::unordered_map<const InteractionController*, glm::vec3> standingPoints_;
    const IdleFramework::UpgradeController* upgradeToBuy_ = nullptr;
    Aim aim_ = Aim::None;
    struct IdOrder {
        bool operator()(platform::ObjectId a, platform::ObjectId b) const {
            return a.index != b.index ? a.index < b.index : a.generation < b.generation;
        }
    };
    std::map<platform::ObjectId, double, IdOrder> givenUp_;  // goals left alone until the time given
    uint64_t nextDecision_ = 0;
    uint64_t nextPlan_ = 0;
    // Progress check: where the character was when the last check began, and when that was.
    glm::vec3 checkPosition_{0.0f};
    double checkTime_ = 0.0;
    // The tutorial step the bot has been trying, and since when.
    platform::ObjectId tutorialStep_;
    double tutorialSince_ = 0.0;
    double payingSince_ = 0.0;  // since when a customer has been waiting to pay
    // The popup on screen, and since when.
    platform::ObjectId popupSeen_;
    double popupSince_ = 0.0;
};

}  // namespace app
