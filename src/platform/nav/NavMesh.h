#pragma once

#include <string_view>

#include "platform/nav/NavMeshTypes.h"

namespace platform {

// Queries on the current engine's navigation mesh, for game code.
struct NavMesh {
    static constexpr int AllAreas = kNavAllAreas;

    static bool SamplePosition(glm::vec3 point, float maxDistance, int areaMask, NavMeshHit& hit);
    // -1 when no area has that name.
    static int GetAreaFromName(std::string_view name);
    static bool FindClosestEdge(glm::vec3 point, NavMeshHit& hit, int areaMask);
    static NavMeshTriangulation CalculateTriangulation();
};

}  // namespace platform
