/*
 * Times the baking of a fixed island's navigation mesh and one crowd update of 200 walkers, both
 * through the engine's agents and beside a bare DetourCrowd. BuildIsland puts the mesh sources in
 * a scene; Walkers bakes them through NavigationWorld, and BareWalkers then collects the same
 * sources from that scene into a mesh of its own, so Walkers must exist first. Both sides
 * alternate SendOn, which picks new goals, with Update, which advances 1/60 of a second. In the
 * crowd benchmarks only Update is timed.
 */
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include <random>

#include "platform/engine/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavigationWorld.h"

using namespace platform;

namespace {

// A 60 x 60 island with 20 rocks scattered on it, the same every run.
void BuildIsland(Engine& engine) {
    SceneObject& ground = engine.GetScene().CreateObject("Island");
    // One unit high and centred at -0.5, so the top lies at y = 0, the height the walkers are
    // placed at.
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<NavMeshSource>().SetBox({0, 0, 0}, {60, 1, 60});
    std::mt19937 random(7);
    // A rock reaches at most 25 + 3 / 2 = 26.5 from the middle, inside the ground's edge at 30.
    std::uniform_real_distribution<float> place(-25.0f, 25.0f), size(1.0f, 3.0f);
    for (int i = 0; i < 20; ++i) {
        SceneObject& rock = engine.GetScene().CreateObject("Rock");
        rock.GetTransform().SetPosition({place(random), 1.0f, place(random)});
        auto& source = rock.AddComponent<NavMeshSource>();
        source.SetRole(NavMeshSource::Role::Obstacle);
        source.SetBox({0, 0, 0}, {size(random), 2.0f, size(random)});
    }
}

void NavMeshBuildIsland(benchmark::State& state) {
    Engine engine;
    BuildIsland(engine);
    NavigationWorld& world = NavigationWorld::Get();
    for (auto _ : state)
        world.Bake();
    state.counters["polygons"] = static_cast<double>(world.CalculateTriangulation().areas.size());
}
BENCHMARK(NavMeshBuildIsland)->Unit(benchmark::kMillisecond);

// 200 walkers through our agents, each walking to a new random point whenever it arrives.
struct Walkers {
    Engine engine;
    std::vector<NavAgent*> agents;
    std::mt19937 random{11};
    std::uniform_real_distribution<float> place{-28.0f, 28.0f};

    Walkers() {
        BuildIsland(engine);
        NavigationWorld::Get().Bake();
        for (int i = 0; i < 200; ++i) {
            SceneObject& object = engine.GetScene().CreateObject("Walker");
            object.GetTransform().SetPosition({place(random), 0, place(random)});
            agents.push_back(&object.AddComponent<NavAgent>());
        }
        SendOn();
        // Sixty updates make one simulated second, so timing starts with the walkers already under
        // way.
        for (int warm = 0; warm < 60; ++warm)
            Update();
    }
    void SendOn() {
        for (NavAgent* agent : agents) {
            // A walker still waiting for its path keeps its destination, and random numbers are
            // drawn only for walkers that get a new one.
            if (!agent->PathPending() && agent->RemainingDistance() < 0.5f)
                agent->SetDestination({place(random), 0, place(random)});
        }
    }
    void Update() { NavigationWorld::Get().EndFrame(1.0f / 60.0f); }
};

// The same walkers on a bare DetourCrowd over a mesh built from the same sources with the same settings,
// agents with the parameters ours give the crowd.
struct BareWalkers {
    NavMeshPointer mesh;
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtCrowd* crowd = dtAllocCrowd();
    std::vector<glm::vec3> goals;
    // Same seed and range as in Walkers, so the 200 starts are drawn at the same points before
    // Nearest moves them onto the mesh.
    std::mt19937 random{11};
    std::uniform_real_distribution<float> place{-28.0f, 28.0f};
    const float halfExtents[3] = {1.0f, 2.0f, 1.0f};

    explicit BareWalkers(Engine& engine) {
        NavBuildGeometry geometry;
        std::vector<int> walkable;
        std::vector<NavMeshSource*> sources;
        engine.GetScene().FindObjectsOfType(sources);
        for (NavMeshSource* source : sources) {
            const size_t before = geometry.corners.size();
            source->AppendWorldTriangles(geometry.corners);
            const bool ground = source->GetRole() == NavMeshSource::Role::Walkable;
            // Keeps one area per triangle: a source that appends 36 corners gets 36 / 3 = 12
            // entries, each -1 if it is an obstacle. A wrong count would shift the areas of all
            // later sources.
            geometry.areas.insert(geometry.areas.end(), (geometry.corners.size() - before) / 3,
                                  ground ? source->Area() : -1);
            if (ground)
                walkable.push_back(source->Area());
        }
        const NavMeshBuildSettings settings;
        mesh = BuildNavMesh(geometry, settings, NavAreaFlags::ForAreas(walkable));
        query->init(mesh.get(), 4096);
        // The query and the crowd must both be set up before Nearest runs below, since it searches
        // with the crowd's filter 0.
        InitCrowd(*crowd, 256, settings.agentRadius, mesh.get());
        const dtCrowdAgentParams params = CrowdAgentParams(NavAgentSettings{});
        for (int i = 0; i < 200; ++i) {
            const glm::vec3 start = Nearest({place(random), 0, place(random)});
            crowd->addAgent(&start.x, &params);
            // The goal starts at the agent's own position, so the first SendOn measures a distance
            // of 0 and picks a real one.
            goals.push_back(start);
        }
        SendOn();
        for (int warm = 0; warm < 60; ++warm)
            Update();
    }
    ~BareWalkers() {
        // The crowd and the query refer to the mesh, whose member is released only after this body
        // has run.
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
    }
    glm::vec3 Nearest(glm::vec3 point, dtPolyRef* ref = nullptr) const {
        dtPolyRef found = 0;
        // Starts as the point itself, so a search that finds no polygon within the extents returns
        // it unchanged, with reference 0.
        glm::vec3 nearest = point;
        query->findNearestPoly(&point.x, halfExtents, crowd->getFilter(0), &found, &nearest.x);
        if (ref)
            *ref = found;
        return nearest;
    }
    void SendOn() {
        for (int i = 0; i < crowd->getAgentCount(); ++i) {
            const dtCrowdAgent& agent = *crowd->getAgent(i);
            const glm::vec3 at(agent.npos[0], agent.npos[1], agent.npos[2]);
            if (glm::length(glm::vec2(at.x - goals[i].x, at.z - goals[i].z)) >= 0.5f)
                continue;
            dtPolyRef ref = 0;
            goals[i] = Nearest({place(random), 0, place(random)}, &ref);
            if (ref)
                crowd->requestMoveTarget(i, ref, &goals[i].x);
        }
    }
    void Update() { crowd->update(1.0f / 60.0f, nullptr); }
};

// One crowd update of 200 agents.
void CrowdUpdate200Agents(benchmark::State& state) {
    Walkers walkers;
    for (auto _ : state) {
        state.PauseTiming();
        walkers.SendOn();
        state.ResumeTiming();
        walkers.Update();
    }
}
BENCHMARK(CrowdUpdate200Agents)->Unit(benchmark::kMillisecond);

// Our crowd update beside the bare DetourCrowd, both in one run; "ratio" is ours over Detour's.
void CrowdUpdate200AgentsBesideBareDetourCrowd(benchmark::State& state) {
    using Wall = std::chrono::steady_clock;
    Walkers walkers;
    BareWalkers bare(walkers.engine);
    double oursSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        walkers.SendOn();
        bare.SendOn();
        const auto start = Wall::now();
        walkers.Update();
        const auto middle = Wall::now();
        bare.Update();
        const auto end = Wall::now();
        oursSeconds += std::chrono::duration<double>(middle - start).count();
        bareSeconds += std::chrono::duration<double>(end - middle).count();
        // The benchmark's reported time is our update alone; the bare crowd's time shows only in
        // the counters.
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    const double updates = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = 1000.0 * oursSeconds / updates;
    state.counters["bare_ms"] = 1000.0 * bareSeconds / updates;
    state.counters["ratio"] = oursSeconds / bareSeconds;
}
BENCHMARK(CrowdUpdate200AgentsBesideBareDetourCrowd)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
