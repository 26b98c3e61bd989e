/*
 * Turns world-space triangles into a single-tile Detour mesh with Recast. Triangles get an area,
 * are rasterized into height spans, filtered, shrunk by the agent radius, split into regions,
 * traced as contours and cut into convex polygons, which Detour packs into one data block. Each
 * stage reads the output of the one before, so their order is fixed, and a stage that fails ends
 * the build with null. NavAreaFlags supplies the filter bits that the polygons carry and that area
 * masks are later translated into.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace platform {

namespace {

// The free function is a template argument, so these pointers are no bigger than raw ones and an
// early return releases each Recast object built so far.
template <typename T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* object) const { Free(object); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail =
    std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

constexpr int kVertsPerPoly = 6;

// Recast keeps 0 for "not walkable", so area i travels through the build as i + 1.
unsigned char RecastArea(int area) {
    return static_cast<unsigned char>(area + 1);
}

// Gives each triangle its Recast area, or RC_NULL_AREA when nobody may stand on it. Null triangles
// are still rasterized, which is how an obstacle blocks the ground it covers.
std::vector<unsigned char> TriangleAreas(const NavBuildGeometry& geometry, float maxSlope) {
    const float minUp = std::cos(glm::radians(maxSlope));
    std::vector<unsigned char> areas(geometry.areas.size(), RC_NULL_AREA);
    for (size_t t = 0; t < areas.size(); ++t) {
        const int area = geometry.areas[t];
        if (area < 0 || area == kNavNotWalkableArea)
            continue;
        const glm::vec3* c = &geometry.corners[t * 3];
        const glm::vec3 normal = glm::cross(c[1] - c[0], c[2] - c[0]);
        const float length = glm::length(normal);
        // The normal's upward share is the cosine of the slope: with a limit of 45 degrees minUp
        // is about 0.707, so a 30 degree ramp (0.866) passes and a 60 degree one (0.5) does not.
        // Triangles facing down fail for limits up to 90 degrees, and the length test keeps
        // degenerate ones from dividing by zero.
        if (length > 0.0f && normal.y / length > minUp)
            areas[t] = RecastArea(area);
    }
    return areas;
}

rcConfig MakeConfig(const NavMeshBuildSettings& s, const NavBuildGeometry& geometry) {
    rcConfig config{};
    config.cs = s.cellSize;
    config.ch = s.cellHeight;
    config.walkableSlopeAngle = s.maxSlope;
    // Sizes become whole cells, rounded to the strict side: height and radius up, climb down. With
    // cells 0.3 high, a height of 2.0 needs 7 cells of clearance and a climb of 0.4 allows a step
    // of 1.
    config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    config.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    config.maxSimplificationError = s.maxSimplificationError;
    // Region limits are given as the side of a square and needed as a cell count: a side of 2 with
    // cells of 0.25 gives 4 / 0.0625 = 64 cells.
    config.minRegionArea =
        static_cast<int>(std::lround(s.minRegionSize * s.minRegionSize / (s.cellSize * s.cellSize)));
    config.mergeRegionArea =
        static_cast<int>(std::lround(s.mergeRegionSize * s.mergeRegionSize / (s.cellSize * s.cellSize)));
    config.maxVertsPerPoly = kVertsPerPoly;
    config.detailSampleDist = s.cellSize * 6.0f;
    config.detailSampleMaxError = s.cellHeight;
    // Reads the first corner, so the geometry must not be empty; BuildNavMesh returns before this
    // when it is.
    rcCalcBounds(&geometry.corners[0].x, static_cast<int>(geometry.corners.size()), config.bmin, config.bmax);
    // Room above the highest ground, so its clearance is seen.
    config.bmax[1] += s.agentHeight;
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

}  // namespace

void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

NavAreaFlags NavAreaFlags::ForAreas(const std::vector<int>& areas) {
    // Duplicates collapse here, and indices outside 0 to 31 are ignored.
    std::array<bool, kNavAreaCount> used{};
    for (int area : areas) {
        if (area >= 0 && area < kNavAreaCount)
            used[area] = true;
    }
    NavAreaFlags flags;
    int bit = 0;
    for (int area = 0; area < kNavAreaCount; ++area) {
        if (!used[area])
            continue;
        // Past 16 areas in one mesh, the last bit is shared and masks can no longer tell those areas apart.
        if (bit == 16)
            Log("Navigation: more than 16 areas in one mesh; the highest share one filter bit");
        // Areas 0, 2 and 5 in use get the flags 1, 2 and 4. An unused area keeps flag 0, so a mask
        // naming it matches no polygon.
        flags.flagOfArea[area] = static_cast<uint16_t>(1u << std::min(bit, 15));
        ++bit;
    }
    return flags;
}

// Translates a 32-bit area mask into this build's 16-bit polygon flags. With areas 0, 2 and 5 in
// use, a mask of 36 (areas 2 and 5) becomes 2 | 4 = 6.
uint16_t NavAreaFlags::FlagsOfMask(int areaMask) const {
    uint16_t flags = 0;
    for (int area = 0; area < kNavAreaCount; ++area) {
        if (static_cast<uint32_t>(areaMask) & (1u << area))
            flags |= flagOfArea[area];
    }
    return flags;
}

NavMeshPointer BuildNavMesh(const NavBuildGeometry& geometry, const NavMeshBuildSettings& settings,
                            const NavAreaFlags& flags) {
    if (geometry.corners.empty())
        return nullptr;
    rcConfig config = MakeConfig(settings, geometry);
    // False switches off Recast's logging and timers.
    rcContext context(false);

    const std::vector<unsigned char> areas = TriangleAreas(geometry, settings.maxSlope);
    // Recast wants indexed triangles, but the corners here are unshared, so the indices simply
    // count up.
    std::vector<int> indices(geometry.corners.size());
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<int>(i);

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch)) {
        return nullptr;
    }
    if (!rcRasterizeTriangles(&context, &geometry.corners[0].x, static_cast<int>(geometry.corners.size()),
                              indices.data(), areas.data(), static_cast<int>(areas.size()), *solid,
                              config.walkableClimb)) {
        return nullptr;
    }
    // This filter makes low obstacles such as kerbs walkable again and would undo the ledge
    // filter's work, so it has to run before it.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    CompactHeightfield compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact)) {
        return nullptr;
    }
    solid.reset();
    // Pulls the walkable area back from walls and ledges by the agent radius, so an agent's centre
    // can follow the mesh edge. Distances and regions must be computed from the shrunken area.
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact))
        return nullptr;
    if (!rcBuildDistanceField(&context, *compact))
        return nullptr;
    if (!rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea))
        return nullptr;

    ContourSet contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours)) {
        return nullptr;
    }
    PolyMesh polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polys))
        return nullptr;
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context, *polys, *compact, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail)) {
        return nullptr;
    }
    if (polys->npolys == 0)
        return nullptr;

    // Undoes the shift of RecastArea, so Detour stores the real area index, and stamps the
    // matching filter bit. Null areas form no regions and so no polygons, which keeps the index at
    // 0 or above.
    for (int i = 0; i < polys->npolys; ++i) {
        const int area = polys->areas[i] - 1;
        polys->areas[i] = static_cast<unsigned char>(area);
        polys->flags[i] = flags.flagOfArea[area];
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes the agent sizes in world units, unlike the cell counts in config; the vertices
    // stay in cells and are scaled by cs and ch.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.maxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        Log("Navigation: the mesh is too large for one tile");
        return nullptr;
    }
    NavMeshPointer mesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh owns the data once init succeeds. After a failure it is
    // still ours to free.
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return nullptr;
    }
    return mesh;
}

}  // namespace platform
