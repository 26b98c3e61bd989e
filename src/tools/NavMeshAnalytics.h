#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/nav/NavMeshTypes.h"
#include "platform/scene/Component.h"

namespace platform {
class Engine;
}

// What the analysis draws with; the renderer's debug drawing provides it.
class NavMeshDebugDraw {
public:
    virtual ~NavMeshDebugDraw() = default;
    virtual glm::vec4 Color() const = 0;
    virtual void SetColor(glm::vec4 color) = 0;
    virtual void DrawCube(glm::vec3 centre, glm::vec3 size) = 0;
    virtual void DrawLine(glm::vec3 from, glm::vec3 to) = 0;
    virtual void DrawSphere(glm::vec3 centre, float radius) = 0;
};

// Level-tuning diagnostic: measures the walkable mesh's outline (boundary edges), the closed outlines made of
// them (areas: a walkable region or a hole in one) and their corners (turns of 90 degrees or more), logs the
// counts and draws them. Every component bakes again when it is created.
class NavMeshAnalytics : public platform::Component {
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
    static void DrawGizmos(NavMeshDebugDraw& draw);

    void Awake() override { Bake(); }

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
};

// `menagerie navmesh-report`: bakes the loaded scene's navigation mesh, analyses it and logs the three count
// lines. Returns the process exit code.
int RunNavMeshReport(platform::Engine& engine);
