#include <benchmark/benchmark.h>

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

}  // namespace
