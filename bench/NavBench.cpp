#include <benchmark/benchmark.h>

#include <random>

#include "platform/engine/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavigationWorld.h"

using namespace platform;

namespace {

// A 60 x 60 island with 20 rocks scattered on it, the same every run.
void BuildIsland(Engine& engine) {
    SceneObject& ground = engine.GetScene().CreateObject("Island");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<NavMeshSource>().SetBox({0, 0, 0}, {60, 1, 60});
    std::mt19937 random(7);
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

// One crowd update of 200 agents, each walking to a new random point whenever it arrives.
void CrowdUpdate200Agents(benchmark::State& state) {
    Engine engine;
    BuildIsland(engine);
    NavigationWorld& world = NavigationWorld::Get();
    world.Bake();
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-28.0f, 28.0f);
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 200; ++i) {
        SceneObject& object = engine.GetScene().CreateObject("Walker");
        object.GetTransform().SetPosition({place(random), 0, place(random)});
        agents.push_back(&object.AddComponent<NavAgent>());
    }
    const auto sendOn = [&] {
        for (NavAgent* agent : agents) {
            if (!agent->PathPending() && agent->RemainingDistance() < 0.5f) {
                agent->SetDestination({place(random), 0, place(random)});
            }
        }
    };
    sendOn();
    for (int warm = 0; warm < 60; ++warm)
        world.EndFrame(1.0f / 60.0f);
    for (auto _ : state) {
        state.PauseTiming();
        sendOn();
        state.ResumeTiming();
        world.EndFrame(1.0f / 60.0f);
    }
}
BENCHMARK(CrowdUpdate200Agents)->Unit(benchmark::kMillisecond);

}  // namespace
