#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

namespace platform {

// Area indices run from 0 to 31; an area mask has bit i set for area i.
constexpr int kNavAreaCount = 32;
constexpr int kNavAllAreas = -1;
// Built-in areas: ground agents walk on, and ground that is left out of the mesh.
constexpr int kNavWalkableArea = 0;
constexpr int kNavNotWalkableArea = 1;

// The answer of a navigation-mesh query. When nothing was found, hit is false and the position is infinite,
// so a caller that forgets to test hit notices quickly.
struct NavMeshHit {
    glm::vec3 position{std::numeric_limits<float>::infinity()};
    glm::vec3 normal{0.0f};
    float distance = std::numeric_limits<float>::infinity();
    int mask = 0;  // the area bit of the polygon found
    bool hit = false;
};

// The walkable mesh as plain triangles: shared vertices, three indices per triangle, one area per triangle.
struct NavMeshTriangulation {
    std::vector<glm::vec3> vertices;
    std::vector<int32_t> indices;
    std::vector<int32_t> areas;
};

}  // namespace platform
