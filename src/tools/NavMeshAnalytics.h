#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/nav/NavMeshTypes.h"
#include "platform/render/Gizmos.h"

namespace platform {
class Engine;
}

// Level-tuning diagnostic: measures the walkable mesh's outline (boundary edges), the closed outlines made of
// them (areas: a walkable region or a hole in one) and their corners (turns of 90 degrees or more), logs the
// counts and draws them in the debug view. Every component bakes again when it is created (or, while no mesh
// has been built yet, when it first draws), and again before it draws a mesh rebuilt since (land opening, a
// pen raised), so the drawing shows the mesh agents walk.
class NavMeshAnalytics : public platform::GizmoDrawer {
public:
    struct Edge {
        int32_t v0, v1;
        Edge(int32_t a, int32_t b) : v0(a), v1(b) {}
    };
    struct Area {
        std::vector<int32_t> edges;  // indices into NAVMESH_BOUNDARIES, in chain order
    };

    static platform::NavMeshTriangulation NAVMESH_DATAS;
    static std::vector<Edge> NAVMESH_BOUNDARIES;
    static std::vector<Area> NAVMESH_AREAS;
    static std::vector<glm::vec3> NAVMESH_CORNERS;

    static void Clear();
    // Analyses the current navigation mesh.
    static void Bake();
    // Analyses the given triangulation instead.
    static void Bake(const platform::NavMeshTriangulation& triangulation);
    static bool IsNearCorner(glm::vec3 pos, float dist);
    // A red cube at every vertex, a blue line along every outline and a yellow sphere at every corner.
    static void DrawGizmos(platform::Gizmos& draw);

    void Awake() override;
    void OnDrawGizmos(platform::Gizmos& gizmos) override;

private:
    using Verts = std::vector<glm::vec3>;
    using Tris = std::vector<int32_t>;

    static bool SamePoint(const Verts& verts, int32_t a, int32_t b);
    static bool TriContains(const Tris& tris, int t, int32_t v);
    static bool TriContains(const Verts& verts, const Tris& tris, int t, int32_t v);
    static std::vector<int> GetAdjacentTris(const Tris& tris, int32_t v);
    static bool EdgesAreConnected(const Verts& verts, const Edge& e0, const Edge& e1);
    static bool IsBoundaryEdge(const Verts& verts, const Tris& tris, int t, int32_t v0, int32_t v1);
    static std::vector<Edge> GetBoundaryEdges(const Verts& verts, const Tris& tris);
    static bool GetNextConnectedEdge(const Verts& verts, const std::vector<Edge>& edges, int e_bgn,
                                     int& e_cur, const std::vector<bool>& consumed);
    static void BakeBoundaries();
    static void BakeAreas();
    static void BakeCorners();
    // The build of the navigation mesh the lists were baked from.
    static constexpr uint64_t kNotBaked = ~uint64_t{0};
    static uint64_t bakedBuild;
    static void BakeCurrentMesh();
};

// `menagerie navmesh-report`: bakes the loaded scene's navigation mesh, analyses it and logs the three count
// lines. Returns the process exit code.
int RunNavMeshReport(platform::Engine& engine);
