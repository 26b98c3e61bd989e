#include <benchmark/benchmark.h>

#include <utility>

#include "platform/engine/Engine.h"

using namespace platform;

namespace {

struct Ticker : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

Routine WaitsEveryFrame() {
    while (true)
        co_await NextFrame();
}

// Every-frame dispatch: one Update call per live component.
void BM_UpdateDispatch(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        engine.GetScene().CreateObject("Ticker").AddComponent<Ticker>();
    engine.Step();
    for (auto _ : state)
        engine.GetScene().RunUpdates();
    state.counters["seconds_per_component"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

// Resuming waiting routines: each one is due every frame.
void BM_RoutineResume(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    auto& host = engine.GetScene().CreateObject("Host").AddComponent<Ticker>();
    for (int i = 0; i < count; ++i)
        host.StartRoutine(WaitsEveryFrame());
    for (auto _ : state)
        engine.GetScene().Routines().ResumeFrame(engine.GetClock());
    state.counters["seconds_per_resume"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(10000);

template <int N>
struct Kind : Component {};

template <int... N>
void AddKinds(SceneObject& object, std::integer_sequence<int, N...>) {
    (object.AddComponent<Kind<N>>(), ...);
}

// A scene of 200 component types, five objects of each; the search asks for a type near the end, the
// way the game looks up its managers and the player every frame.
void BM_FindObjectOfType(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 5; ++i)
        AddKinds(engine.GetScene().CreateObject("Kinds"), std::make_integer_sequence<int, 200>());
    engine.Step();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.GetScene().FindObjectOfType<Kind<150>>());
}
BENCHMARK(BM_FindObjectOfType);

// One object with eight components; the lookup asks for the last of them.
void BM_GetComponent(benchmark::State& state) {
    Engine engine;
    SceneObject& object = engine.GetScene().CreateObject("Eight");
    AddKinds(object, std::make_integer_sequence<int, 8>());
    engine.Step();
    for (auto _ : state)
        benchmark::DoNotOptimize(object.GetComponent<Kind<7>>());
}
BENCHMARK(BM_GetComponent);

// A character's model: a root with four limbs of four parts each. A frame moves the root, turns it and
// bobs the body, as the navigation, the steering and the animation do, then reads where a hand is.
void BM_MoveModelTree(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.GetScene();
    Transform& root = scene.CreateObject("Root").GetTransform();
    Transform& body = scene.CreateObject("Body").GetTransform();
    body.SetParent(&root);
    Transform* hand = &body;
    for (int limb = 0; limb < 4; ++limb) {
        Transform* parent = &body;
        for (int part = 0; part < 4; ++part) {
            Transform& node = scene.CreateObject("Part").GetTransform();
            node.SetParent(parent);
            node.SetLocalPosition({0.1f, 0.2f, 0});
            parent = &node;
        }
        hand = parent;
    }
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        root.SetPosition({t, 0, 0});
        root.SetRotation(glm::angleAxis(t, glm::vec3(0, 1, 0)));
        body.SetLocalPosition({0, 0.05f * t, 0});
        benchmark::DoNotOptimize(hand->Position());
        benchmark::DoNotOptimize(root.Version());
    }
}
BENCHMARK(BM_MoveModelTree);

}  // namespace
