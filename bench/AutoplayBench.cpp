#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <chrono>
#include <filesystem>

#include "GameScenes.h"
#include "autoplay/Autoplay.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"

namespace {

// A new game on the island played by the bot for ten game minutes, headless at the fixed frame time;
// the counter is game seconds per wall second (the aim is at least 100).
void BM_IslandUnderTheBot(benchmark::State& state) {
    constexpr double kGameSeconds = 600;
    for (auto _ : state) {
        std::string pattern = (std::filesystem::temp_directory_path() / "menagerie-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            state.SkipWithError("no temporary folder");
            return;
        }
        double wallSeconds = 0;
        {
            platform::Storage storage{std::filesystem::path(pattern)};
            platform::Engine engine;
            engine.AddService<platform::Preferences>(storage);
            app::RegisterComponents();
            app::StartScenes(platform::SceneLoader::Of(engine), app::Options{});
            app::StartAutoplay(engine);
            const auto started = std::chrono::steady_clock::now();
            engine.RunFor(kGameSeconds);
            wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            engine.Quit();
        }
        std::filesystem::remove_all(pattern);
        state.counters["sim_speed"] = kGameSeconds / wallSeconds;
    }
}
BENCHMARK(BM_IslandUnderTheBot)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
