#include "autoplay/PathFollower.h"

#include <algorithm>

#include "creatures/CreatureNavigation.h"
#include "platform/nav/NavMesh.h"

namespace app {

namespace {

// A corner closer than this counts as passed; the character's turn circle is about this wide.
constexpr float kCornerReach = 0.6f;
// How far from the ground's edge the character may stand and still start a walk from it.
constexpr float kStartReach = 2.0f;

// Where a walk from `from` starts: the nearest walkable ground. The creatures' pens are areas of their
// own, raised beside the floor and reached by no path; their fences do not stop the character, so it
// may stand over one, and a walk started on the pen would lead nowhere.
glm::vec3 StartOnGround(glm::vec3 from) {
    platform::NavMeshHit ground;
    if (platform::NavMesh::SamplePosition(from, kStartReach, CreatureNavigation::GroundAreaMask(), ground))
        return ground.position;
    return from;
}

}  // namespace

float GroundDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

bool PathFollower::Plan(glm::vec3 from, glm::vec3 goal, float reach, const std::vector<Circle>& avoid) {
    goal_ = goal;
    next_ = 0;
    // A goal just off the walkable ground (a pay spot beyond a fence, a coin on a counter) is walked to
    // from the nearest ground.
    platform::NavMeshHit ground;
    const glm::vec3 end = platform::NavMesh::SamplePosition(goal, reach, platform::NavMesh::AllAreas, ground)
                              ? ground.position
                              : goal;
    if (!platform::NavMesh::CalculatePath(StartOnGround(from), end, platform::NavMesh::AllAreas, corners_))
        return false;
    if (GroundDistance(corners_.back(), goal) > reach) {
        corners_.clear();
        return false;
    }
    Detour(avoid);
    return true;
}

// Where a leg of the path crosses a circle, the leg bends through a point beside the circle, when the
// ground there is walkable and the bend does not start or end inside the circle anyway.
void PathFollower::Detour(const std::vector<Circle>& avoid) {
    constexpr float kTouch = 0.5f;   // the character's radius
    constexpr float kMargin = 1.6f;  // the character's radius and room for its wide turns
    constexpr int kMaxBends = 6;
    // Corners that lie in a circle (a doorway beside a pay spot) move out of it first.
    for (size_t i = 1; i + 1 < corners_.size(); ++i) {
        for (const Circle& circle : avoid) {
            const float keep = circle.radius + kMargin;
            glm::vec2 away(corners_[i].x - circle.centre.x, corners_[i].z - circle.centre.z);
            if (glm::length(away) >= keep || glm::length(away) < 1e-3f)
                continue;
            const glm::vec2 side = glm::vec2(circle.centre.x, circle.centre.z) + glm::normalize(away) * keep;
            platform::NavMeshHit ground;
            if (platform::NavMesh::SamplePosition(glm::vec3(side.x, corners_[i].y, side.y), 0.3f,
                                                  platform::NavMesh::AllAreas, ground)) {
                corners_[i] = ground.position;
            }
        }
    }
    int bends = 0;
    for (size_t leg = 1; leg < corners_.size() && bends < kMaxBends; ++leg) {
        const glm::vec3 a = corners_[leg - 1], b = corners_[leg];
        for (const Circle& circle : avoid) {
            const float keep = circle.radius + kMargin;
            // A leg that starts or ends on the circle itself cannot go round it.
            const float touching = circle.radius + kTouch;
            if (GroundDistance(a, circle.centre) < touching || GroundDistance(b, circle.centre) < touching)
                continue;
            const glm::vec2 ab(b.x - a.x, b.z - a.z), ac(circle.centre.x - a.x, circle.centre.z - a.z);
            const float t = glm::clamp(glm::dot(ac, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
            const glm::vec2 nearest = glm::vec2(a.x, a.z) + ab * t;
            glm::vec2 away = nearest - glm::vec2(circle.centre.x, circle.centre.z);
            if (glm::length(away) >= keep)
                continue;
            if (glm::length(away) < 1e-3f)
                away = glm::vec2(-ab.y, ab.x);
            // The near side first; where something stands there, the far side.
            bool bent = false;
            for (const float direction : {1.0f, -1.0f}) {
                const glm::vec2 side =
                    glm::vec2(circle.centre.x, circle.centre.z) + glm::normalize(away) * keep * direction;
                platform::NavMeshHit ground;
                if (platform::NavMesh::SamplePosition(glm::vec3(side.x, a.y, side.y), 0.3f,
                                                      platform::NavMesh::AllAreas, ground)) {
                    corners_.insert(corners_.begin() + static_cast<std::ptrdiff_t>(leg), ground.position);
                    bent = true;
                    break;
                }
            }
            if (!bent)
                continue;
            ++bends;
            break;
        }
    }
}

glm::vec2 PathFollower::Heading(glm::vec3 position) {
    while (next_ < corners_.size() && GroundDistance(position, corners_[next_]) < kCornerReach &&
           next_ + 1 < corners_.size()) {
        ++next_;
    }
    if (next_ >= corners_.size())
        return glm::vec2(0.0f);
    const glm::vec3 to = corners_[next_] - position;
    const glm::vec2 ground(to.x, to.z);
    const float length = glm::length(ground);
    return length > 1e-4f ? ground / length : glm::vec2(0.0f);
}

}  // namespace app
