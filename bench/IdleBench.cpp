#include <benchmark/benchmark.h>

#include "idle/IdleManager.h"
#include "idle/ProductController.h"
#include "idle/UpgradeController.h"
#include "idle/UpgradeModifierController.h"
#include "platform/engine/Engine.h"

using namespace IdleFramework;

namespace {

// One base upgrade with many upgrades under it, each with a modifier and a product priced by it: a
// change of the base re-validates the whole tree, as a purchase of a base does.
void BM_BaseUpgradeRevalidatesItsTree(benchmark::State& state) {
    platform::Engine engine;
    platform::Scene& scene = engine.GetScene();
    const int count = static_cast<int>(state.range(0));
    UpgradeController* base = nullptr;
    {
        platform::Scene::BuildScope build(scene);
        base = &scene.CreateObject("Base").AddComponent<UpgradeController>();
        base->basePrice = 10;
        for (int i = 0; i < count; ++i) {
            auto& upgrade = scene.CreateObject("Upgrade").AddComponent<UpgradeController>();
            upgrade.baseUpgrade = base;
            upgrade.inheritLevel = true;
            upgrade.inheritPriceMethod = UpgradeController::InheritPriceMethod::CurrentPrice;
            auto& modifier = scene.CreateObject("Modifier").AddComponent<UpgradeModifierController>();
            modifier.upgrade = &upgrade;
            upgrade.modifiers = {&modifier};
            auto& product = scene.CreateObject("Product").AddComponent<ProductController>();
            product.basePrice = 5;
            product.priceModifiers = {&modifier};
        }
    }
    engine.Step();
    int level = 0;
    for (auto _ : state)
        base->SetLevel(++level);
    state.counters["seconds_per_upgrade"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BaseUpgradeRevalidatesItsTree)->Arg(1000);

// The game speed every frame, from a handful of speed modifiers.
void BM_CurrentSpeed(benchmark::State& state) {
    platform::Engine engine;
    platform::Scene& scene = engine.GetScene();
    IdleManager& manager = scene.CreateObject("Idle").AddComponent<IdleManager>();
    for (int i = 0; i < 4; ++i)
        manager.speedMultipliers.emplace_back(
            scene.CreateObject("Speed").AddComponent<UpgradeModifierController>());
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.CurrentSpeed());
}
BENCHMARK(BM_CurrentSpeed);

}  // namespace
