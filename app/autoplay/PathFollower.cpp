#include "autoplay/PathFollower.h"

#include "platform/nav/NavMesh.h"

namespace app {

namespace {

// A corner closer than this counts as passed; the character's turn circle is about this wide.
constexpr float kCornerReach = 0.6f;

}  // namespace

float GroundDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

bool PathFollower::Plan(glm::vec3 from, glm::vec3 goal, float reach) {
    goal_ = goal;
    next_ = 0;
    if (!platform::NavMesh::CalculatePath(from, goal, platform::NavMesh::AllAreas, corners_))
        return false;
    if (GroundDistance(corners_.back(), goal) > reach) {
        corners_.clear();
        return false;
    }
    return true;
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
