#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace app {

// Walks a navigation-mesh path corner by corner: asked where to head from the current position, it
// answers the ground direction to the next corner, replanning when the goal moves or the walker strays.
class PathFollower {
public:
    // Ground circles the walk keeps out of (pay spots that spend money as one walks over them).
    struct Circle {
        glm::vec3 centre;
        float radius;
    };

    // Plans from `from` to `goal` over the walkable mesh, around the circles where the mesh leaves room;
    // false when no path reaches near the goal.
    bool Plan(glm::vec3 from, glm::vec3 goal, float reach, const std::vector<Circle>& avoid = {});
    void Clear() { corners_.clear(); }
    bool HasPath() const { return !corners_.empty(); }
    glm::vec3 Goal() const { return goal_; }
    // Where the planned path ends: the goal itself or the reachable point nearest it.
    glm::vec3 End() const { return corners_.empty() ? goal_ : corners_.back(); }

    // The unit ground direction to walk in from `position`, zero once at the path's end.
    glm::vec2 Heading(glm::vec3 position);

private:
    void Detour(const std::vector<Circle>& avoid);

    std::vector<glm::vec3> corners_;
    size_t next_ = 0;
    glm::vec3 goal_{0.0f};
};

// Ground distance, ignoring height.
float GroundDistance(glm::vec3 a, glm::vec3 b);

}  // namespace app
