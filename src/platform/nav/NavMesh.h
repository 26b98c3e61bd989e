#pragma once

#include <string_view>
#include <vector>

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
    static bool CalculatePath(glm::vec3 start, glm::vec3 end, int areaMask, std::vector<glm::vec3>& corners);
};

}  // namespace platform
