#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

using namespace platform;

namespace {

struct Counter : Component {
    int events = 0;
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerStay(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
};

SceneObject& Place(Scene& scene, glm::vec3 position) {
    SceneObject& object = scene.CreateObject("Object");
    object.GetTransform().SetPosition(position);
    return object;
}

}  // namespace

// 500 colliders on a 60 × 60 island: 150 trigger volumes, 300 still solids and 50 movers that
// wander through the triggers. One iteration is one physics step.
static void BM_PhysicsTriggerStep(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.GetScene();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-30.0f, 30.0f);
    for (int i = 0; i < 150; ++i) {
        auto& zone = Place(scene, {coordinate(random), 0, coordinate(random)}).AddComponent<BoxCollider>();
        zone.SetSize({3, 2, 3});
        zone.SetIsTrigger(true);
        zone.GetSceneObject().AddComponent<Counter>();
    }
    for (int i = 0; i < 300; ++i) {
        Place(scene, {coordinate(random), 0, coordinate(random)})
            .AddComponent<SphereCollider>()
            .SetRadius(0.4f);
    }
    std::vector<Transform*> movers;
    std::vector<glm::vec3> centres;
    for (int i = 0; i < 50; ++i) {
        const glm::vec3 centre(coordinate(random), 0, coordinate(random));
        auto& mover = Place(scene, centre).AddComponent<CapsuleCollider>();
        movers.push_back(&mover.GetTransform());
        centres.push_back(centre);
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    float time = 0.0f;
    for (auto _ : state) {
        time += Clock::kFixedDeltaTime;
        for (size_t i = 0; i < movers.size(); ++i) {
            const float angle = time + static_cast<float>(i);
            movers[i]->SetPosition(centres[i] + 4.0f * glm::vec3(std::cos(angle), 0, std::sin(angle)));
        }
        world.PhysicsStep(Clock::kFixedDeltaTime);
    }
    state.counters["colliders"] = world.ColliderCount();
}
BENCHMARK(BM_PhysicsTriggerStep)->Unit(benchmark::kMillisecond);

// A 60 × 60 floor with 20 box obstacles; rays at knee height in random directions over 10 units.
static void BM_PhysicsRaycast(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.GetScene();
    Place(scene, {0, -0.5f, 0}).AddComponent<BoxCollider>().SetSize({60, 1, 60});
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(-28.0f, 28.0f);
    for (int i = 0; i < 20; ++i) {
        Place(scene, {coordinate(random), 1, coordinate(random)})
            .AddComponent<BoxCollider>()
            .SetSize({2, 2, 2});
    }
    engine.Step();
    engine.Step();
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    std::vector<std::pair<glm::vec3, glm::vec3>> rays;
    for (int i = 0; i < 1024; ++i) {
        const float a = angle(random);
        rays.push_back({{coordinate(random), 0.5f, coordinate(random)}, {std::sin(a), 0, std::cos(a)}});
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        const auto& [origin, direction] = rays[next++ & 1023];
        RaycastHit hit;
        hits += world.Raycast(origin, direction, 10.0f, Physics::kAllLayers, QueryTriggerInteraction::Ignore,
                              hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsRaycast)->Unit(benchmark::kNanosecond);
