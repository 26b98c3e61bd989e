/*
 * Agents walk over small scenes made of boxes, and the tests compare where they end up with
 * distances known from the geometry. The helpers place sources and agents in an engine that
 * belongs to one test or one run, and the mesh is built from the sources that are active. Stepping
 * the engine moves the agents and picks up changed sources, so a test changes the scene, steps,
 * and then looks. Where rebuilds matter, the build count is read first and later counts are
 * compared with it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavigationWorld.h"

using namespace platform;

namespace {

// The centre goes into the object's transform and the box itself stays at the local origin, so a
// test moves the source by moving its object. The reference is returned for tests that later move
// it or switch it off.
NavMeshSource& AddBox(Engine& engine, const char* name, glm::vec3 centre, glm::vec3 size,
                      NavMeshSource::Role role = NavMeshSource::Role::Walkable, int area = kNavWalkableArea) {
    SceneObject& object = engine.GetScene().CreateObject(name);
    object.GetTransform().SetPosition(centre);
    auto& source = object.AddComponent<NavMeshSource>();
    source.SetBox(glm::vec3(0.0f), size);
    source.SetRole(role);
    source.SetArea(area);
    return source;
}

// Flat ground with its top at y = 0.
NavMeshSource& AddGround(Engine& engine, glm::vec3 centre, glm::vec2 size, int area = kNavWalkableArea) {
    // The box is one unit thick, so a centre 0.5 below the given point puts its top at that
    // point's height. The second number of the size is the extent along Z.
    return AddBox(engine, "Ground", centre + glm::vec3(0, -0.5f, 0), {size.x, 1.0f, size.y},
                  NavMeshSource::Role::Walkable, area);
}

// The position is set before the component is added, so the agent starts out from there. Tests ask
// for a destination straight afterwards without a step, so it has to be on the mesh by then.
NavAgent& AddAgent(Engine& engine, glm::vec3 position) {
    SceneObject& object = engine.GetScene().CreateObject("Agent");
    object.GetTransform().SetPosition(position);
    return object.AddComponent<NavAgent>();
}

// Height is left out because the mesh surface may lie a little above or below the ground; the
// tests that do check height allow it 0.15.
float FlatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Steps until the agent stands still at the end of its path, or the time runs out.
void RunUntilSettled(Engine& engine, NavAgent& agent, double seconds = 20.0) {
    // The default of 20 seconds gives 1200 steps. Running out of time is not reported here, so a
    // caller has to check the final position itself.
    for (int frame = 0; frame < seconds * 60; ++frame) {
        engine.Step();
        // No condition is enough alone: an agent that has not set off yet is also still, and one
        // without braking is still moving when it comes within its stopping distance.
        if (!agent.PathPending() && agent.RemainingDistance() <= agent.StoppingDistance() + 0.05f &&
            glm::length(agent.Velocity()) < 1e-3f) {
            return;
        }
    }
}

// The values of two runs are compared for exact equality, so they are kept as they come, without
// rounding.
struct WalkResult {
    glm::vec3 position;
    float widestDetour = 0.0f;
};

// A wall across the middle of the ground forces a walk around one of its ends.
WalkResult WalkAroundWall() {
    // A new engine for each call makes the second walk start from the same state as the first.
    Engine engine;
    AddGround(engine, {0, 0, 0}, {20, 20});
    // The wall covers x from -0.5 to 0.5 and z from -6 to 6. The ground reaches z = ±10, which
    // leaves a passage four units wide at either end.
    AddBox(engine, "Wall", {0, 1, 0}, {1, 2, 12}, NavMeshSource::Role::Obstacle);
    NavAgent& agent = AddAgent(engine, {-5, 0, 0});
    const glm::vec3 destination{5, 0, 0};
    EXPECT_TRUE(agent.SetDestination(destination));
    WalkResult result;
    // Runs the full 20 seconds instead of stopping on arrival, so both walks have the same number
    // of steps and the agent must also stay at rest once it is there.
    for (int frame = 0; frame < 20 * 60; ++frame) {
        engine.Step();
        const glm::vec3 p = agent.GetTransform().Position();
        // Never through the wall (its half width plus the agent's radius).
        if (std::abs(p.z) < 6.0f) {
            // Half width 0.5 plus radius 0.5 makes 1.0; the bound leaves 0.1 of tolerance.
            EXPECT_GT(std::abs(p.x), 0.9f) << "frame " << frame;
        }
        result.widestDetour = std::max(result.widestDetour, std::abs(p.z));
    }
    result.position = agent.GetTransform().Position();
    EXPECT_FALSE(agent.PathPending());
    EXPECT_TRUE(agent.HasPath());
    EXPECT_LT(agent.RemainingDistance(), 0.05f);
    EXPECT_LT(glm::length(agent.Velocity()), 1e-3f);
    return result;
}

}  // namespace

TEST(Navigation, AgentWalksAroundAnObstacleToItsDestinationTheSameWayEveryRun) {
    const WalkResult first = WalkAroundWall();
    EXPECT_LT(FlatDistance(first.position, {5, 0, 0}), 0.05f);
    // The straight line has z = 0 throughout, so passing beyond the wall's end at 6 shows that a
    // detour was taken.
    EXPECT_GT(first.widestDetour, 6.0f);
    const WalkResult second = WalkAroundWall();
    // There is deliberately no tolerance: equal scenes and equal steps must give equal floats.
    EXPECT_EQ(first.position, second.position);
    EXPECT_EQ(first.widestDetour, second.widestDetour);
}

TEST(Navigation, AgentStopsAtItsStoppingDistance) {
    struct Case {
        float stoppingDistance;
        bool autoBraking;
        float tolerance;  // without braking the agent runs on while it decelerates
    };
    for (const Case& c : {Case{0.0f, true, 0.05f}, Case{2.5f, true, 0.05f}, Case{1.0f, false, 1.0f}}) {
        Engine engine;
        // The ground ends at x = 15, five units beyond the destination, so an agent that does not
        // brake has room to run on.
        AddGround(engine, {0, 0, 0}, {30, 10});
        NavAgent& agent = AddAgent(engine, {-10, 0, 0});
        agent.SetStoppingDistance(c.stoppingDistance);
        agent.SetAutoBraking(c.autoBraking);
        ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
        RunUntilSettled(engine, agent);
        const float distance = FlatDistance(agent.GetTransform().Position(), {10, 0, 0});
        EXPECT_NEAR(distance, c.stoppingDistance, c.tolerance) << "stopping distance " << c.stoppingDistance;
        if (c.autoBraking) {
            EXPECT_LE(distance, c.stoppingDistance + 0.04f);  // braking never runs past it
        }
        EXPECT_LT(glm::length(agent.Velocity()), 1e-3f);
        // Arriving does not clear the path, unlike a warp.
        EXPECT_TRUE(agent.HasPath());
    }
}

TEST(Navigation, AnAgentPushedOffItsDestinationWalksBackWhenAskedForItAgain) {
    Engine engine;
    AddGround(engine, {0, 0, 0}, {20, 10});
    const glm::vec3 spot{2, 0, 0};
    NavAgent& standing = AddAgent(engine, {-2, 0, 0});
    ASSERT_TRUE(standing.SetDestination(spot));
    RunUntilSettled(engine, standing);
    ASSERT_LT(FlatDistance(standing.GetTransform().Position(), spot), 0.05f);
    // Asked again where it stands, it keeps still.
    ASSERT_TRUE(standing.SetDestination(spot));
    engine.StepFrames(30);
    EXPECT_LT(FlatDistance(standing.GetTransform().Position(), spot), 0.05f);

    // Two agents land on its spot and walk on, shouldering it aside.
    for (float z : {0.0f, 0.05f}) {
        // The two start 0.05 apart and practically on top of the standing agent, so all three have
        // to make room for one another.
        NavAgent& lander = AddAgent(engine, spot + glm::vec3(0, 0, z));
        ASSERT_TRUE(lander.SetDestination({8, 0, 0}));
    }
    engine.StepFrames(3 * 60);
    // A precondition for the rest: if the agent had not been moved, the walk back would prove
    // nothing.
    ASSERT_GT(FlatDistance(standing.GetTransform().Position(), spot), 0.5f) << "the crowd pushes it";

    // Asked for its place every frame, as a waiting character does, it walks back to it.
    for (int frame = 0; frame < 3 * 60; ++frame) {
        // The repeated request must neither be dismissed because this destination was reached
        // before, nor restart the walk so often that the agent gets nowhere.
        ASSERT_TRUE(standing.SetDestination(spot));
        engine.Step();
    }
    EXPECT_LT(FlatDistance(standing.GetTransform().Position(), spot), 0.05f);
    EXPECT_LT(glm::length(standing.Velocity()), 1e-3f);
}

TEST(Navigation, WarpPlacesTheAgentOnTheMeshAndDropsItsPath) {
    Engine engine;
    AddGround(engine, {0, 0, 0}, {20, 20});
    NavAgent& agent = AddAgent(engine, {-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 5}));
    // After ten frames the agent is under way, so the warp has a path in progress to drop.
    engine.StepFrames(10);

    // The target is half a unit above the ground; the agent is set down on the surface below it,
    // at y near 0.
    ASSERT_TRUE(agent.Warp({3, 0.5f, -4}));
    EXPECT_LT(glm::distance(agent.GetTransform().Position(), glm::vec3(3, 0, -4)), 0.15f);
    EXPECT_FALSE(agent.HasPath());
    // Half a second more shows that nothing left of the old path carries the agent away from its
    // new place.
    engine.StepFrames(30);
    EXPECT_LT(glm::distance(agent.GetTransform().Position(), glm::vec3(3, 0, -4)), 0.15f);

    // The object's transform is the agent's to write: a position set from outside does not move it.
    agent.GetTransform().SetPosition({0, 0, 0});
    engine.Step();
    EXPECT_LT(glm::distance(agent.GetTransform().Position(), glm::vec3(3, 0, -4)), 0.15f);

    // Far from any ground the warp fails and the agent stays.
    EXPECT_FALSE(agent.Warp({100, 0, 100}));
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_LT(glm::distance(agent.GetTransform().Position(), glm::vec3(3, 0, -4)), 0.15f);
}

TEST(Navigation, DisabledAgentIsOffTheMeshAndIgnoresDestinations) {
    Engine engine;
    AddGround(engine, {0, 0, 0}, {20, 20});
    NavAgent& agent = AddAgent(engine, {-5, 0, 0});
    EXPECT_TRUE(agent.IsOnNavMesh());
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({5, 0, 0}));
    // Compared exactly afterwards: a disabled agent must not be moved at all, not even by a small
    // correction.
    const glm::vec3 parked = agent.GetTransform().Position();
    engine.StepFrames(30);
    EXPECT_EQ(agent.GetTransform().Position(), parked);

    agent.SetEnabled(true);
    // Enabling puts the agent back on the mesh at once, with no step in between, and destinations
    // are accepted again.
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(agent.SetDestination({5, 0, 0}));
}

TEST(Navigation, AgentKeepsItsPathWhenUnlockedGroundRebuildsTheMesh) {
    Engine engine;
    AddGround(engine, {-5, 0, 0}, {10, 10});
    NavMeshSource& tile = AddGround(engine, {5, 0, 0}, {10, 10});
    // Switched off before the agent is added, so the mesh it starts on covers only x from -10 to
    // 0.
    tile.GetSceneObject().SetActive(false);
    NavAgent& agent = AddAgent(engine, {-8, 0, -3});
    const glm::vec3 destination{-2, 0, 3};
    ASSERT_TRUE(agent.SetDestination(destination));
    EXPECT_FALSE(agent.SetDestination({5, 0, 0}));  // not ground yet; the old destination stays
    EXPECT_EQ(agent.Destination(), destination);
    engine.StepFrames(40);

    NavigationWorld& world = NavigationWorld::Get();
    // Builds made so far depend on the setup, so the checks below count from this number.
    const uint64_t builds = world.BuildCount();
    const glm::vec3 before = agent.GetTransform().Position();
    tile.GetSceneObject().SetActive(true);
    engine.Step();
    // One step is enough to notice the new tile, and it costs exactly one build.
    EXPECT_EQ(world.BuildCount(), builds + 1);
    // The agent is put on the new mesh where it stood; the bound leaves room for one frame of
    // walking.
    EXPECT_LT(glm::distance(agent.GetTransform().Position(), before), 0.1f);
    EXPECT_EQ(agent.Destination(), destination);
    EXPECT_TRUE(agent.HasPath() || agent.PathPending());
    RunUntilSettled(engine, agent);
    EXPECT_LT(FlatDistance(agent.GetTransform().Position(), destination), 0.05f);

    // The destination refused earlier is now accepted, and the way to it crosses the seam between
    // the two tiles at x = 0.
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    RunUntilSettled(engine, agent);
    EXPECT_LT(FlatDistance(agent.GetTransform().Position(), {5, 0, 0}), 0.05f);

    // Moving a source rebuilds too, once it has come to rest; a frame without changes does not.
    tile.GetTransform().Translate({0, 0, 1});
    engine.Step();
    // In the frame of the move the source still counts as moving. The next frame finds it
    // unchanged and rebuilds, and the one after that has nothing left to do.
    EXPECT_EQ(world.BuildCount(), builds + 1);
    engine.Step();
    EXPECT_EQ(world.BuildCount(), builds + 2);
    engine.Step();
    EXPECT_EQ(world.BuildCount(), builds + 2);
}

TEST(Navigation, AMovingSourceRebuildsTheMeshAFewTimesASecondAndOnceAtRest) {
    Engine engine;
    AddGround(engine, {-5, 0, 0}, {10, 10});
    // The top starts at y = -6 and rises 6/50 = 0.12 a frame, so after 50 frames it is level with
    // the other ground.
    NavMeshSource& rising = AddGround(engine, {5, -6, 0}, {10, 10});
    NavAgent& agent = AddAgent(engine, {-8, 0, 0});
    EXPECT_FALSE(agent.SetDestination({5, 0, 0}));  // still sunk below the ground
    // Lets the builds caused by the setup pass before the starting count is taken.
    engine.StepFrames(2);
    NavigationWorld& world = NavigationWorld::Get();
    const uint64_t builds = world.BuildCount();

    for (int frame = 0; frame < 50; ++frame) {  // rising into place for 5/6 of a second
        rising.GetTransform().Translate({0, 6.0f / 50, 0});
        engine.Step();
    }
    const uint64_t whileMoving = world.BuildCount() - builds;
    // A source that moves in each of 50 frames must not cause 50 builds, yet the mesh may not wait
    // until it stops either.
    EXPECT_GE(whileMoving, 2u);
    EXPECT_LE(whileMoving, 4u);
    engine.Step();
    // The first frame without movement adds one last build. The builds made on the way may have
    // caught the source short of its final height.
    EXPECT_EQ(world.BuildCount(), builds + whileMoving + 1);
    EXPECT_TRUE(agent.SetDestination({5, 0, 0}));  // the risen ground is on the mesh
}

// A pen raised where an agent stands (a station bought over a wild creature) must not take the agent
// in: the pen's area has no path back to the ground.
TEST(Navigation, ARebuildKeepsAnAgentOnTheAreaItStoodOn) {
    Engine engine;
    constexpr int kPenArea = 5;
    AddGround(engine, {0, 0, 0}, {20, 20});
    // The pen fills y from 0 to 0.5 over a square of 3 by 3 around the origin, so the agent at
    // (0.2, 0, 0.1) stands within its outline and has the pen's top just above it.
    NavMeshSource& pen =
        AddBox(engine, "Pen", {0, 0.25f, 0}, {3, 0.5f, 3}, NavMeshSource::Role::Walkable, kPenArea);
    pen.GetSceneObject().SetActive(false);
    NavAgent& agent = AddAgent(engine, {0.2f, 0, 0.1f});
    engine.StepFrames(2);
    ASSERT_TRUE(agent.IsOnNavMesh());

    pen.GetSceneObject().SetActive(true);
    engine.Step();
    const glm::vec3 placed = agent.GetTransform().Position();
    NavMeshHit hit;
    // The radius of 0.2 is small so that the answer tells of the surface the agent was put on, not
    // of one half a unit higher.
    ASSERT_TRUE(NavMesh::SamplePosition(placed, 0.2f, NavMesh::AllAreas, hit));
    EXPECT_EQ(hit.mask, 1 << kNavWalkableArea)
        << "placed at " << placed.x << ", " << placed.y << ", " << placed.z;
    EXPECT_NEAR(placed.y, 0.0f, 0.15f);
    const glm::vec3 away{8, 0, 8};
    // Reaching a far corner shows that the agent's surface is connected with the rest of the
    // ground.
    ASSERT_TRUE(agent.SetDestination(away));
    RunUntilSettled(engine, agent);
    EXPECT_LT(FlatDistance(agent.GetTransform().Position(), away), 0.05f);
}

TEST(Navigation, SamplePositionKeepsToTheAreasOfTheMask) {
    Engine engine;
    NavigationWorld& world = NavigationWorld::Get();
    // Gives the number a name to look up; a name that was never set yields -1, as the last lookup
    // shows.
    world.SetAreaName(3, "Display");
    AddGround(engine, {-5, 0, 0}, {10, 10});
    AddGround(engine, {5, 0, 0}, {10, 10}, 3);
    EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
    EXPECT_EQ(NavMesh::GetAreaFromName("Display"), 3);
    EXPECT_EQ(NavMesh::GetAreaFromName("Enclosure"), -1);

    struct Case {
        int mask;
        bool found;
        int hitMask;
        float minX, maxX;
    };
    const glm::vec3 point{2, 0.3f, 0};
    // The point at x = 2 lies over area 3. With only area 0 allowed, the nearest ground is across
    // the border at x = 0, about 2 away and inside the radius of 3. No source uses area 5, so that
    // mask finds nothing.
    for (const Case& c :
         {Case{1 << 3, true, 1 << 3, 1.9f, 2.1f}, Case{NavMesh::AllAreas, true, 1 << 3, 1.9f, 2.1f},
          Case{1 << 0, true, 1 << 0, -1.0f, 0.1f}, Case{1 << 5, false, 0, 0, 0}}) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(point, 3.0f, c.mask, hit), c.found) << "mask " << c.mask;
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found)
            continue;
        EXPECT_EQ(hit.mask, c.hitMask);
        EXPECT_GE(hit.position.x, c.minX);
        EXPECT_LE(hit.position.x, c.maxX);
        EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
        // The distance is measured in space and includes the 0.3 by which the point is above the
        // ground.
        EXPECT_NEAR(hit.distance, glm::distance(point, hit.position), 1e-4f);
    }
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({2, 0, 0}, 1.0f, 1 << 0, hit));  // area 0 is more than 1 away
    EXPECT_FALSE(NavMesh::SamplePosition({40, 0, 0}, 5.0f, NavMesh::AllAreas, hit));
}

// A room of its own area in the middle of a ring of ground: the short way across leads through it. An
// agent whose mask leaves the room out walks round, and one that is given that mask while standing in the
// room is put back on its own ground.
TEST(Navigation, AnAgentKeepsToTheAreasOfItsMask) {
    constexpr int kRoomArea = 4;
    const int outside = NavMesh::AllAreas & ~(1 << kRoomArea);
    // The room covers x from -3 to 3 and z from -6 to 10. The test area is 0.6 smaller at the
    // borders that touch the ring, so an agent skirting the room is not counted as inside.
    const auto inRoom = [](glm::vec3 p) { return std::abs(p.x) < 2.4f && p.z > -5.4f; };
    const struct {
        int mask;
        bool crossesRoom;
    } cases[] = {{NavMesh::AllAreas, true}, {outside, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        Engine engine;
        AddGround(engine, {-6.5f, 0, 0}, {7, 20});
        AddGround(engine, {6.5f, 0, 0}, {7, 20});
        // The strip behind the room, z from -10 to -6, is the only link between the two sides that
        // avoids the room.
        AddGround(engine, {0, 0, -8}, {6, 4});
        AddGround(engine, {0, 0, 2}, {6, 16}, kRoomArea);
        NavAgent& agent = AddAgent(engine, {-6, 0, 5});
        agent.SetAreaMask(c.mask);
        engine.Step();
        const glm::vec3 goal{6, 0, 5};
        ASSERT_TRUE(agent.SetDestination(goal));
        bool crossed = false;
        // Looks at each frame, since the final position is the same whichever way was taken.
        for (int frame = 0; frame < 20 * 60; ++frame) {
            engine.Step();
            crossed = crossed || inRoom(agent.GetTransform().Position());
        }
        EXPECT_EQ(crossed, c.crossesRoom);
        EXPECT_LT(FlatDistance(agent.GetTransform().Position(), goal), 0.1f);
    }
    Engine engine;
    AddGround(engine, {-6.5f, 0, 0}, {7, 20});
    AddGround(engine, {0, 0, 2}, {6, 16}, kRoomArea);
    // One unit inside the room, whose border with the outer ground is at x = -3, so permitted
    // ground is close by when the mask changes.
    NavAgent& agent = AddAgent(engine, {-2, 0, 5});
    ASSERT_TRUE(agent.IsOnNavMesh());
    engine.StepFrames(2);
    ASSERT_TRUE(inRoom(agent.GetTransform().Position()));
    agent.SetAreaMask(outside);
    engine.Step();
    EXPECT_FALSE(inRoom(agent.GetTransform().Position()));
    EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST(Navigation, TriangulationAndClosestEdgeDescribeTheErodedGround) {
    Engine engine;
    AddGround(engine, {0, 0, 0}, {20, 20});
    AddGround(engine, {30, 0, 0}, {6, 6}, 5);
    const NavMeshTriangulation mesh = NavMesh::CalculateTriangulation();
    ASSERT_FALSE(mesh.indices.empty());
    // Each triangle has three indices and one area.
    ASSERT_EQ(mesh.indices.size(), mesh.areas.size() * 3);
    // Indexed by area number; the scene uses only 0 and 5, so six entries are enough.
    float surface[6] = {};
    for (size_t t = 0; t < mesh.areas.size(); ++t) {
        const glm::vec3 a = mesh.vertices.at(mesh.indices[t * 3]),
                        b = mesh.vertices.at(mesh.indices[t * 3 + 1]),
                        c = mesh.vertices.at(mesh.indices[t * 3 + 2]);
        // Half the length of the cross product of two sides is the triangle's area, whichever way
        // its corners are wound.
        surface[mesh.areas[t]] += 0.5f * glm::length(glm::cross(b - a, c - a));
    }
    // The agent radius (0.5) is taken off every outline.
    EXPECT_GT(surface[0], 18.0f * 18.0f);
    // A side of 20 loses 0.5 at both ends and leaves 19, so about 361 in all. The bounds of 18 and
    // 19.2 allow for an outline that is not exact; the small ground likewise goes from 6 to 5.
    EXPECT_LT(surface[0], 19.2f * 19.2f);
    EXPECT_GT(surface[5], 4.0f * 4.0f);
    EXPECT_LT(surface[5], 5.2f * 5.2f);
    for (const glm::vec3& v : mesh.vertices)
        EXPECT_NEAR(v.y, 0.0f, 0.15f);

    NavMeshHit edge;
    ASSERT_TRUE(NavMesh::FindClosestEdge({0, 0, 7}, edge, NavMesh::AllAreas));
    // The shrunken outline is at z = 9.5, which is 2.5 from the point at z = 7.
    EXPECT_NEAR(edge.distance, 2.5f, 0.3f);
    EXPECT_NEAR(edge.position.z, 9.5f, 0.3f);
    // The normal points from the edge back into the ground.
    EXPECT_NEAR(edge.normal.z, -1.0f, 0.05f);
}

TEST(Navigation, StaleAgentHandleIsRefused) {
    Engine engine;
    AddGround(engine, {0, 0, 0}, {20, 20});
    NavigationWorld& world = NavigationWorld::Get();
    NavAgent& departed = AddAgent(engine, {-5, 0, 0});
    departed.SetEnabled(false);
    // The disabled agent is registered by hand to get hold of a bare handle; removing it at once
    // makes that handle stale.
    const PoolHandle stale = world.AddAgent(departed);
    world.RemoveAgent(stale);

    NavAgent& newcomer = AddAgent(engine, {5, 0, 0});  // takes over the freed slot
    EXPECT_FALSE(world.SetAgentDestination(stale, {5, 0, 5}));
    EXPECT_FALSE(world.WarpAgent(stale, {0, 0, 0}));
    EXPECT_FALSE(world.AgentIsOnNavMesh(stale));
    // These two calls return nothing. That they had no effect shows below: the newcomer in the
    // reused slot is neither stopped nor removed.
    world.SetAgentStopped(stale, true);
    world.RemoveAgent(stale);

    EXPECT_TRUE(newcomer.IsOnNavMesh());
    EXPECT_FALSE(newcomer.IsStopped());
    ASSERT_TRUE(newcomer.SetDestination({5, 0, 5}));
    RunUntilSettled(engine, newcomer);
    EXPECT_LT(FlatDistance(newcomer.GetTransform().Position(), {5, 0, 5}), 0.2f);
}
