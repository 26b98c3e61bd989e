/*
 * Bakes hand-made triangulations and small ground scenes into boundary edges, areas and corners,
 * and checks both the summary lines on stderr and the lists the bake leaves behind. Those lists
 * are static members of the analytics class, so a test has to bake its own mesh before it reads,
 * queries or draws them. The later tests reach the bake through the report and through the
 * component's drawing, where the mesh comes from the scene's ground boxes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/render/Gizmos.h"
#include "platform/scene/Scene.h"
#include "tools/NavMeshAnalytics.h"

using platform::NavMeshTriangulation;

namespace {

// Two triangles per square, corners counter-clockwise from (x, z).
void AddSquare(NavMeshTriangulation& mesh, float x, float z, float size) {
    // Indices are counted from the vertices already there, so a second square added to the same
    // mesh starts at 4 and gets the triangles 4, 5, 6 and 4, 6, 7.
    const auto base = static_cast<int32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(),
                         {{x, 0, z}, {x + size, 0, z}, {x + size, 0, z + size}, {x, 0, z + size}});
    // Both triangles use the diagonal from base to base + 2. A side used twice is interior, so a
    // square's six triangle sides leave four boundary edges.
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    mesh.areas.insert(mesh.areas.end(), {0, 0});
}

std::string BakeAndLog(const NavMeshTriangulation& mesh) {
    testing::internal::CaptureStderr();
    NavMeshAnalytics::Bake(mesh);
    return testing::internal::GetCapturedStderr();
}

std::string Lines(size_t edges, size_t areas, size_t corners) {
    return "NavmeshAnalytics: baked " + std::to_string(edges) + " boundary edges\nNavmeshAnalytics: baked " +
           std::to_string(areas) + " areas\nNavmeshAnalytics: baked " + std::to_string(corners) +
           " corners\n";
}

}  // namespace

TEST(NavMeshAnalytics, CountsBoundaryEdgesAreasAndCorners) {
    NavMeshTriangulation square;
    AddSquare(square, 0, 0, 2);
    NavMeshTriangulation triangle;
    // The apex lies about 0.866 along z, which makes all three sides 1 long.
    triangle.vertices = {{0, 0, 0}, {1, 0, 0}, {0.5f, 0, std::sqrt(3.0f) / 2}};
    triangle.indices = {0, 1, 2};
    triangle.areas = {0};
    NavMeshTriangulation twoSquares;
    AddSquare(twoSquares, 0, 0, 1);
    // The squares span x from 0 to 1 and from 5 to 6; with no point in common they stay two areas,
    // and their edges and corners add up to 8 each.
    AddSquare(twoSquares, 5, 0, 1);
    // The same square with its shared corners stored twice: points count, not indices.
    NavMeshTriangulation unwelded;
    unwelded.vertices = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 0}, {2, 0, 2}, {0, 0, 2}};
    // No index repeats, so counting by index would find six boundary edges and six corners;
    // matched by position, points 0 and 3 and points 2 and 4 coincide and the diagonal drops out.
    unwelded.indices = {0, 1, 2, 3, 4, 5};
    unwelded.areas = {0, 0};

    struct Case {
        const char* name;
        const NavMeshTriangulation& mesh;
        size_t edges, areas, corners;
    };
    for (const Case& c :
         {Case{"square", square, 4, 1, 4}, Case{"equilateral triangle", triangle, 3, 1, 3},
          Case{"two squares", twoSquares, 8, 2, 8}, Case{"unwelded square", unwelded, 4, 1, 4},
          Case{"empty", NavMeshTriangulation{}, 0, 0, 0}}) {
        EXPECT_EQ(BakeAndLog(c.mesh), Lines(c.edges, c.areas, c.corners)) << c.name;
        EXPECT_EQ(NavMeshAnalytics::NAVMESH_BOUNDARIES.size(), c.edges) << c.name;
        EXPECT_EQ(NavMeshAnalytics::NAVMESH_AREAS.size(), c.areas) << c.name;
        EXPECT_EQ(NavMeshAnalytics::NAVMESH_CORNERS.size(), c.corners) << c.name;
    }

    // Each outline chains end to start.
    BakeAndLog(square);
    const auto& area = NavMeshAnalytics::NAVMESH_AREAS[0].edges;
    for (size_t k = 0; k < area.size(); ++k) {
        const auto& edge = NavMeshAnalytics::NAVMESH_BOUNDARIES[area[k]];
        // The remainder closes the loop: with four edges, the end of edge 3 is compared with the
        // start of edge 0.
        const auto& next = NavMeshAnalytics::NAVMESH_BOUNDARIES[area[(k + 1) % area.size()]];
        EXPECT_EQ(square.vertices[edge.v1], square.vertices[next.v0]);
    }
}

TEST(NavMeshAnalytics, IsNearCornerIsStrict) {
    NavMeshTriangulation square;
    AddSquare(square, 0, 0, 2);
    BakeAndLog(square);
    const glm::vec3 probe{-3, 0, 0};  // 3 from the corner at the origin
    EXPECT_FALSE(NavMeshAnalytics::IsNearCorner(probe, 3.0f));
    EXPECT_TRUE(NavMeshAnalytics::IsNearCorner(probe, 3.001f));
    EXPECT_TRUE(NavMeshAnalytics::IsNearCorner({2, 0, 2}, 0.1f));

    NavMeshAnalytics::Clear();
    // Without corners the answer is no, even for a point where one used to be and a radius of 100.
    EXPECT_FALSE(NavMeshAnalytics::IsNearCorner({0, 0, 0}, 100.0f));
}

TEST(NavMeshAnalytics, ReportAnalysesTheBakedSceneMesh) {
    platform::Engine engine;
    platform::SceneObject& ground = engine.GetScene().CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<platform::NavMeshSource>().SetBox({0, 0, 0}, {10, 1, 10});
    testing::internal::CaptureStderr();
    // The test neither bakes nor steps a frame first, so the report has to get the scene's mesh by
    // itself.
    EXPECT_EQ(RunNavMeshReport(engine), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), Lines(4, 1, 4));
}

TEST(NavMeshAnalytics, DrawsRedVerticesBlueOutlinesAndYellowCornersAndKeepsTheColour) {
    NavMeshTriangulation square;
    AddSquare(square, 0, 0, 2);
    BakeAndLog(square);
    platform::Gizmos gizmos;
    // Differs from the three drawing colours, so a colour left behind by the drawing would show in
    // the comparison.
    const glm::vec4 before{0.2f, 0.4f, 0.6f, 1};
    gizmos.SetColor(before);
    NavMeshAnalytics::DrawGizmos(gizmos);
    EXPECT_EQ(gizmos.Color(), before);

    using Shape = platform::Gizmos::Shape;
    struct Expected {
        Shape shape;
        glm::vec4 color;
        size_t count;
    };
    // A lone square has four vertices, four boundary edges and four corners, hence four items of
    // each shape.
    for (const Expected& e : {Expected{Shape::Cube, {1, 0, 0, 1}, 4}, Expected{Shape::Line, {0, 0, 1, 1}, 4},
                              Expected{Shape::Sphere, {1, 0.92f, 0.016f, 1}, 4}}) {
        size_t count = 0;
        for (const platform::Gizmos::Item& item : gizmos.Items()) {
            if (item.shape != e.shape)
                continue;
            ++count;
            EXPECT_EQ(item.color, e.color);
            if (e.shape == Shape::Cube) {
                EXPECT_EQ(item.b, glm::vec3(0.2f));
            }
            if (e.shape == Shape::Sphere) {
                EXPECT_EQ(item.b, glm::vec3(0.5f));
            }
        }
        EXPECT_EQ(count, e.count) << static_cast<int>(e.shape);
    }

    // Nothing baked, nothing drawn.
    BakeAndLog(NavMeshTriangulation{});
    gizmos.Clear();
    NavMeshAnalytics::DrawGizmos(gizmos);
    EXPECT_TRUE(gizmos.Items().empty());
}

// In a scene: the component waits for a mesh instead of building one while the scene is still made, and
// draws the mesh as it is after a rebuild (land opening), not as it was.
TEST(NavMeshAnalytics, TheComponentDrawsTheMeshAsRebuilt) {
    platform::Engine engine;
    platform::Scene& scene = engine.GetScene();
    platform::SceneObject& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<platform::NavMeshSource>().SetBox({0, 0, 0}, {10, 1, 10});
    platform::SceneObject& more = scene.CreateObject("MoreGround");
    more.GetTransform().SetPosition({30, -0.5f, 0});
    more.AddComponent<platform::NavMeshSource>().SetBox({0, 0, 0}, {10, 1, 10});
    // Switched off, this ground adds nothing to the first mesh, so activating it later makes the
    // rebuilt mesh visibly different.
    more.SetActive(false);

    testing::internal::CaptureStderr();
    auto& tool = scene.CreateObject("NavMeshAnalytics").AddComponent<NavMeshAnalytics>();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no mesh was built yet";
    EXPECT_FALSE(platform::NavigationWorld::Get().HasMesh());

    platform::Gizmos gizmos;
    testing::internal::CaptureStderr();
    // No frame has run since the component was added, so this draw itself gets the mesh built and
    // baked.
    tool.OnDrawGizmos(gizmos);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), Lines(4, 1, 4));

    more.SetActive(true);
    engine.Step();  // the mesh is rebuilt at the end of the frame
    gizmos.Clear();
    testing::internal::CaptureStderr();
    tool.OnDrawGizmos(gizmos);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), Lines(8, 2, 8));
    // Drawn again from the same build, it does not bake again.
    testing::internal::CaptureStderr();
    tool.OnDrawGizmos(gizmos);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
