/*
 * Finds the outline of the walkable mesh from its triangles and keeps it as lists that can be
 * drawn and queried. Bake copies a triangulation, keeps the edges that no second triangle shares,
 * chains them into areas and picks the sharp turns as corners, each step reading what the one
 * before left. The lists are static, so all components share one result. They refer to each other
 * by index, areas into boundaries and boundaries into vertices, so they have to be rebuilt
 * together.
 */
#include "tools/NavMeshAnalytics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavigationWorld.h"

platform::NavMeshTriangulation NavMeshAnalytics::NAVMESH_DATAS;
std::vector<NavMeshAnalytics::Edge> NavMeshAnalytics::NAVMESH_BOUNDARIES;
std::vector<NavMeshAnalytics::Area> NavMeshAnalytics::NAVMESH_AREAS;
std::vector<glm::vec3> NavMeshAnalytics::NAVMESH_CORNERS;
uint64_t NavMeshAnalytics::bakedBuild = NavMeshAnalytics::kNotBaked;

namespace {

// Compared with squared distances, so points closer than 0.00001 units count as one.
constexpr float kSamePointSquared = 1e-10f;

// Degrees between two directions; 0 when either has no length.
float AngleBetween(glm::vec3 a, glm::vec3 b) {
    const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (lengths < 1e-15f)
        return 0.0f;
    // Rounding can push the cosine of parallel directions just past 1, where acos gives NaN; the
    // clamp keeps it in range.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

}  // namespace

// The triangulation and bakedBuild are left as they are, so after a bare Clear the vertices are
// still drawn, without outlines or corners.
void NavMeshAnalytics::Clear() {
    NAVMESH_BOUNDARIES.clear();
    NAVMESH_AREAS.clear();
    NAVMESH_CORNERS.clear();
    NAVMESH_BOUNDARIES.reserve(8);
    NAVMESH_AREAS.reserve(8);
    NAVMESH_CORNERS.reserve(64);
}

void NavMeshAnalytics::Bake() {
    Bake(platform::NavMesh::CalculateTriangulation());
}

// The order is fixed: areas chain the boundary edges, and corners need the edge directions that
// BakeAreas settles. bakedBuild is not touched, so a triangulation passed in here stays on show
// only until OnDrawGizmos finds a different build count.
void NavMeshAnalytics::Bake(const platform::NavMeshTriangulation& triangulation) {
    Clear();
    NAVMESH_DATAS = triangulation;
    BakeBoundaries();
    BakeAreas();
    BakeCorners();
}

bool NavMeshAnalytics::IsNearCorner(glm::vec3 pos, float dist) {
    return std::any_of(NAVMESH_CORNERS.begin(), NAVMESH_CORNERS.end(), [&](glm::vec3 corner) {
        const glm::vec3 d = corner - pos;
        // Squares avoid a root. The test is strict, so a corner exactly dist away is not near, and
        // a dist of 0 matches nothing.
        return glm::dot(d, d) < dist * dist;
    });
}

void NavMeshAnalytics::Awake() {
    // A scene still being built has no mesh yet: building one now would analyse half a scene and cost a
    // build, so the bake waits for the first drawing.
    bakedBuild = kNotBaked;
    if (platform::NavigationWorld::Get().HasMesh())
        BakeCurrentMesh();
}

void NavMeshAnalytics::OnDrawGizmos(platform::Gizmos& gizmos) {
    if (platform::NavigationWorld::Get().BuildCount() != bakedBuild)
        BakeCurrentMesh();
    DrawGizmos(gizmos);
}

void NavMeshAnalytics::BakeCurrentMesh() {
    Bake();  // builds the mesh first when nothing has asked for it yet
    // Read after Bake, which may itself build the mesh; a count taken earlier could be out of date
    // and cause another bake at the next drawing.
    bakedBuild = platform::NavigationWorld::Get().BuildCount();
}

void NavMeshAnalytics::DrawGizmos(platform::Gizmos& draw) {
    const Verts& verts = NAVMESH_DATAS.vertices;
    if (verts.empty())
        return;
    const glm::vec4 previous = draw.Color();
    draw.SetColor({1, 0, 0, 1});
    for (const glm::vec3& v : verts)
        draw.DrawCube(v, glm::vec3(0.2f));
    draw.SetColor({0, 0, 1, 1});
    for (const Area& area : NAVMESH_AREAS) {
        for (int32_t e : area.edges)
            draw.DrawLine(verts[NAVMESH_BOUNDARIES[e].v0], verts[NAVMESH_BOUNDARIES[e].v1]);
    }
    draw.SetColor({1, 0.92f, 0.016f, 1});
    for (const glm::vec3& corner : NAVMESH_CORNERS)
        draw.DrawSphere(corner, 0.5f);
    draw.SetColor(previous);
}

// Compares positions, not indices, so triangles that hold their own copies of a shared vertex
// still count as touching there.
bool NavMeshAnalytics::SamePoint(const Verts& verts, int32_t a, int32_t b) {
    const glm::vec3 d = verts[a] - verts[b];
    return glm::dot(d, d) < kSamePointSquared;
}

bool NavMeshAnalytics::TriContains(const Tris& tris, int t, int32_t v) {
    return tris[t] == v || tris[t + 1] == v || tris[t + 2] == v;
}

// t is the offset of the triangle's first index, a multiple of 3, not the triangle's number.
bool NavMeshAnalytics::TriContains(const Verts& verts, const Tris& tris, int t, int32_t v) {
    return SamePoint(verts, tris[t], v) || SamePoint(verts, tris[t + 1], v) ||
           SamePoint(verts, tris[t + 2], v);
}

std::vector<int> NavMeshAnalytics::GetAdjacentTris(const Tris& tris, int32_t v) {
    std::vector<int> adjacent;
    for (int t = 0; t + 2 < static_cast<int>(tris.size()); t += 3) {
        if (TriContains(tris, t, v))
            adjacent.push_back(t);
    }
    return adjacent;
}

bool NavMeshAnalytics::EdgesAreConnected(const Verts& verts, const Edge& e0, const Edge& e1) {
    return SamePoint(verts, e0.v0, e1.v0) || SamePoint(verts, e0.v0, e1.v1) ||
           SamePoint(verts, e0.v1, e1.v0) || SamePoint(verts, e0.v1, e1.v1);
}

// An edge is on the boundary when no other triangle has both its ends. For a square split into
// 0,1,2 and 0,2,3, the diagonal 0-2 is in both and drops out, leaving 0-1, 1-2, 2-3 and 3-0. Each
// call scans all triangles, so the cost of a bake grows with the square of their number.
bool NavMeshAnalytics::IsBoundaryEdge(const Verts& verts, const Tris& tris, int t, int32_t v0, int32_t v1) {
    for (int other = 0; other + 2 < static_cast<int>(tris.size()); other += 3) {
        if (other != t && TriContains(verts, tris, other, v0) && TriContains(verts, tris, other, v1))
            return false;
    }
    return true;
}

std::vector<NavMeshAnalytics::Edge> NavMeshAnalytics::GetBoundaryEdges(const Verts& verts, const Tris& tris) {
    std::vector<Edge> edges;
    edges.reserve(8);
    for (int t = 0; t + 2 < static_cast<int>(tris.size()); t += 3) {
        const int32_t a = tris[t], b = tris[t + 1], c = tris[t + 2];
        for (const Edge& edge : {Edge(a, b), Edge(b, c), Edge(c, a)}) {
            if (IsBoundaryEdge(verts, tris, t, edge.v0, edge.v1))
                edges.push_back(edge);
        }
    }
    return edges;
}

bool NavMeshAnalytics::GetNextConnectedEdge(const Verts& verts, const std::vector<Edge>& edges, int /*e_bgn*/,
                                            int& e_cur, const std::vector<bool>& consumed) {
    for (int i = 0; i < static_cast<int>(edges.size()); ++i) {
        // The caller must have marked e_cur as consumed, because an edge is connected to itself
        // and would be found again. On failure e_cur keeps its value.
        if (!consumed[i] && EdgesAreConnected(verts, edges[e_cur], edges[i])) {
            e_cur = i;
            return true;
        }
    }
    return false;
}

void NavMeshAnalytics::BakeBoundaries() {
    NAVMESH_BOUNDARIES = GetBoundaryEdges(NAVMESH_DATAS.vertices, NAVMESH_DATAS.indices);
    platform::Log("NavmeshAnalytics: baked " + std::to_string(NAVMESH_BOUNDARIES.size()) + " boundary edges");
}

void NavMeshAnalytics::BakeAreas() {
    const Verts& verts = NAVMESH_DATAS.vertices;
    NAVMESH_AREAS.clear();
    std::vector<bool> consumed(NAVMESH_BOUNDARIES.size(), false);
    for (int i = 0; i < static_cast<int>(NAVMESH_BOUNDARIES.size()); ++i) {
        if (consumed[i])
            continue;
        Area& area = NAVMESH_AREAS.emplace_back();
        area.edges.reserve(16);
        int cur = i;
        do {
            area.edges.push_back(cur);
            consumed[cur] = true;
        } while (GetNextConnectedEdge(verts, NAVMESH_BOUNDARIES, i, cur, consumed));

        const size_t length = area.edges.size();
        // Turns the edges head to tail, so that each v1 meets the next v0. The wrap back to the
        // first edge matters when the chain left it by its start: 0-1, 3-0, 2-3, 1-2 becomes 1-0,
        // 0-3, 3-2, 2-1. The flips are made in NAVMESH_BOUNDARIES itself, and disturb no other
        // area because consumed lets an edge join only one.
        for (size_t k = 0; k < length; ++k) {
            const Edge& edge = NAVMESH_BOUNDARIES[area.edges[k]];
            Edge& next = NAVMESH_BOUNDARIES[area.edges[(k + 1) % length]];
            if (!SamePoint(verts, edge.v1, next.v0))
                std::swap(next.v0, next.v1);
        }
    }
    platform::Log("NavmeshAnalytics: baked " + std::to_string(NAVMESH_AREAS.size()) + " areas");
}

void NavMeshAnalytics::BakeCorners() {
    const Verts& verts = NAVMESH_DATAS.vertices;
    NAVMESH_CORNERS.clear();
    for (const Area& area : NAVMESH_AREAS) {
        const size_t length = area.edges.size();
        for (size_t j = 0; j < length; ++j) {
            const Edge& a = NAVMESH_BOUNDARIES[area.edges[j]];
            const Edge& b = NAVMESH_BOUNDARIES[area.edges[(j + 1) % length]];
            const glm::vec3 da = verts[a.v1] - verts[a.v0];
            const glm::vec3 db = verts[b.v1] - verts[b.v0];
            // A straight run has an angle of 0, and 180 is over the limit; a square's turn gives
            // 180 - 90 = 90 and counts. This relies on the head-to-tail order, since a reversed
            // edge would make a straight run look like a full turn. The angle has no sign, so left
            // and right turns count alike.
            if (180.0f - AngleBetween(da, db) <= 90.0f)
                NAVMESH_CORNERS.push_back(verts[a.v1]);
        }
    }
    platform::Log("NavmeshAnalytics: baked " + std::to_string(NAVMESH_CORNERS.size()) + " corners");
}

int RunNavMeshReport(platform::Engine& engine) {
    // The mesh has to exist before the component is added: Awake analyses it at once only when
    // there is one, and otherwise waits for a drawing.
    platform::NavigationWorld::Get(engine).Bake();
    platform::SceneObject& tool = engine.GetScene().CreateObject("NavMeshAnalytics");
    tool.AddComponent<NavMeshAnalytics>();  // bakes and logs as it is created
    engine.GetScene().Destroy(tool);
    return 0;
}
