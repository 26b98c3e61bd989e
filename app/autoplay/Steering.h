#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "autoplay/Goal.h"
#include "autoplay/PathFollower.h"

namespace platform {
class Engine;
}  // namespace platform

namespace app {

class AutoplayInput;
class StandingPoints;

// The bot's thumb on the joystick: walks the planned path to a goal, round the pay spots it does not
// mean to pay at, keeps a creature in the sight cone, and notices when the walk makes no headway.
class Steering {
public:
    Steering(platform::Engine& engine, AutoplayInput& input, const StandingPoints& standingPoints)
        : engine_(engine), input_(input), standingPoints_(standingPoints) {}

    // Holds or lets go of the stick for the next frame. False when the way to the goal is blocked: no
    // path reaches it, or the walk stopped making headway.
    bool Walk(uint64_t nextFrame, glm::vec3 position, const Goal& goal);
    // A new goal: the next walk plans afresh.
    void Replan() { nextPlan_ = 0; }
    // A new kind of errand: headway counts from here.
    void RestartProgressCheck(glm::vec3 position);
    // The path is no longer worth following (a tap on the interface came first).
    void ForgetPath() { path_.Clear(); }

private:
    bool KeepInSight(uint64_t nextFrame, glm::vec3 position, const Goal& goal);
    std::vector<PathFollower::Circle> PaySpotsToAvoid(const Goal& goal) const;
    glm::vec2 SteerClear(glm::vec3 position, glm::vec2 heading) const;
    bool MakingHeadway(glm::vec3 position, const Goal& goal);
    std::optional<glm::vec2> StickOrigin() const;
    void Steer(uint64_t nextFrame, glm::vec2 drag);
    glm::vec2 DragFor(glm::vec2 groundDirection) const;

    platform::Engine& engine_;
    AutoplayInput& input_;
    const StandingPoints& standingPoints_;
    PathFollower path_;
    std::vector<PathFollower::Circle> avoid_;  // the pay spots the current walk keeps out of
    uint64_t nextPlan_ = 0;
    // Progress check: where the character was when the last check began, and when that was.
    glm::vec3 checkPosition_{0.0f};
    double checkTime_ = 0.0;
};

}  // namespace app
