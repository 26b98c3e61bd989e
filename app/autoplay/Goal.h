#pragma once

#include <glm/glm.hpp>
#include <map>

#include "platform/scene/Object.h"

namespace platform {
class Clock;
}  // namespace platform

namespace app {

// Seconds a blocked or fruitless goal is left alone.
constexpr double kGiveUpSeconds = 8.0;
// A goal counts as reachable when the path ends this close to it.
constexpr float kReach = 1.5f;
// A creature is caught from inside the sight cone: close enough to stay in it while it wanders, far
// enough not to walk onto it.
constexpr float kSightDistance = 2.5f;

// What the bot is after.
enum class Aim { None, Tutorial, Coin, Deliver, Catch, Cashier, PaySpot, Upgrade, Wait };

struct Goal {
    Aim aim = Aim::None;
    glm::vec3 point{0.0f};
    // What the goal is about, to notice a change and to give up on it. An id, not an address: a
    // coin or creature made later may take a gone one's memory, and must not inherit its goal.
    platform::ObjectId key;
    float arrive = 0.5f;   // ground distance that counts as there
    bool inSight = false;  // a creature to keep in the sight cone rather than to walk onto
};

// Qualified, because a component may name a method of its own Id().
inline platform::ObjectId IdOf(const platform::Object& object) {
    return object.platform::Object::Id();
}

// Goals left alone until a time of the game clock: a blocked walk, a creature that keeps out of reach.
class GivenUpGoals {
public:
    explicit GivenUpGoals(const platform::Clock& clock) : clock_(clock) {}

    bool Contains(platform::ObjectId key) const;
    void Add(platform::ObjectId key, double seconds);

private:
    struct IdOrder {
        bool operator()(platform::ObjectId a, platform::ObjectId b) const {
            return a.index != b.index ? a.index < b.index : a.generation < b.generation;
        }
    };

    const platform::Clock& clock_;
    std::map<platform::ObjectId, double, IdOrder> until_;
};

}  // namespace app
