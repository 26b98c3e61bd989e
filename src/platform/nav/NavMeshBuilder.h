#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/nav/NavigationWorld.h"

class dtNavMesh;

namespace platform {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPointer = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// World-space triangles gathered from the sources. An area of -1 marks obstacle geometry.
struct NavBuildGeometry {
    std::vector<glm::vec3> corners;  // three per triangle
    std::vector<int> areas;          // one per triangle
};

// Polygon flags carry the area as one bit each, so a query can filter by area mask; Detour has 16 flag bits
// and 32 areas, so the bits go to the areas a build actually uses, in ascending order.
struct NavAreaFlags {
    std::array<uint16_t, kNavAreaCount> flagOfArea{};

    static NavAreaFlags ForAreas(const std::vector<int>& areas);
    uint16_t FlagsOfMask(int areaMask) const;
};

// Recast's build of a single-tile Detour mesh; null when the geometry holds no walkable ground.
NavMeshPointer BuildNavMesh(const NavBuildGeometry& geometry, const NavMeshBuildSettings& settings,
                            const NavAreaFlags& flags);

}  // namespace platform
