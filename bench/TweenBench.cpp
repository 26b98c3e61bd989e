#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {

constexpr int kTweens = 10'000;
constexpr float kFrame = 1.0f / 60.0f;

// One frame of the tweening service with 10,000 position tweens running; per_tween is the time of a
// frame divided by the number of tweens.
void BM_TweenPositionFrame(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < kTweens; ++i) {
        Transform& transform = engine.GetScene().CreateObject("Mover").GetTransform();
        transform.SetPosition({static_cast<float>(i), 0, 0});
        DOMove(transform, {static_cast<float>(i), 5, 3}, 1.0f + static_cast<float>(i % 7) * 0.1f)
            .SetLoops(-1, LoopType::Yoyo);
    }
    TweenService& tweens = engine.Tweens();
    for (auto _ : state)
        tweens.Update(kFrame, kFrame);
    state.counters["per_tween"] = benchmark::Counter(
        kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_TweenPositionFrame)->Unit(benchmark::kMicrosecond);
