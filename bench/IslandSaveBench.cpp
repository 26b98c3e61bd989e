#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "GameScenes.h"
#include "persistence/SaveImplementation.h"
#include "platform/engine/Engine.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"

namespace {

struct FrameSample {
    double milliseconds = 0;
    bool saving = false;  // a save collected its state or wrote its text on the main thread this frame
};

std::vector<FrameSample> PlayIsland(const std::filesystem::path& dataFolder, int frames) {
    platform::Storage storage(dataFolder);
    platform::Engine engine;
    engine.AddService<platform::Preferences>(storage);
    app::RegisterComponents();
    platform::SceneLoader& loader = platform::SceneLoader::Of(engine);
    app::StartScenes(loader, app::Options{});

    std::vector<FrameSample> samples;
    samples.reserve(frames);
    uint64_t savesBefore = 0;
    // Paced like a real 60 Hz game, so the background serialisation finishes in the frames it would.
    auto nextFrame = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        nextFrame += std::chrono::microseconds(16'667);
        std::this_thread::sleep_until(nextFrame);
        const auto* save = engine.GetScene().FindObjectOfType<IdleFramework::SaveImplementation>(true);
        const bool savingBefore = save && save->IsSaving();
        const auto frameStart = std::chrono::steady_clock::now();
        engine.Step();
        const auto frameEnd = std::chrono::steady_clock::now();
        save = engine.GetScene().FindObjectOfType<IdleFramework::SaveImplementation>(true);
        const uint64_t savesAfter = save ? save->SavesWritten() : 0;
        // The serialisation in between runs on its own thread; only the main thread's share shows in a frame.
        const bool started = !savingBefore && save && save->IsSaving();
        const bool saving = started || savesAfter != savesBefore;
        savesBefore = savesAfter;
        samples.push_back({std::chrono::duration<double, std::milli>(frameEnd - frameStart).count(), saving});
    }
    return samples;
}

// How much longer the slowest frame of a save took than the median of the quiet frames around it.
double WorstSaveExcess(const std::vector<FrameSample>& samples) {
    constexpr int kWindow = 15;
    double worst = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (!samples[i].saving)
            continue;
        std::vector<double> around;
        const size_t first = i > kWindow ? i - kWindow : 0;
        for (size_t j = first; j < std::min(samples.size(), i + kWindow + 1); ++j) {
            if (!samples[j].saving)
                around.push_back(samples[j].milliseconds);
        }
        if (around.empty())
            continue;
        std::nth_element(around.begin(), around.begin() + around.size() / 2, around.end());
        worst = std::max(worst, samples[i].milliseconds - around[around.size() / 2]);
    }
    return worst;
}

// Twenty seconds of the island at 60 frames per second with its periodic saves, frame by frame.
void BM_IslandFramesDuringSaves(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "menagerie-bench-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    double worst = 0;
    double median = 0;
    int savingFrames = 0;
    for (auto _ : state) {
        const std::vector<FrameSample> samples = PlayIsland(folder, 1200);
        worst = WorstSaveExcess(samples);
        std::vector<double> all;
        for (const FrameSample& sample : samples) {
            all.push_back(sample.milliseconds);
            savingFrames += sample.saving;
        }
        std::nth_element(all.begin(), all.begin() + all.size() / 2, all.end());
        median = all[all.size() / 2];
    }
    std::filesystem::remove_all(folder);
    state.counters["median_frame_ms"] = median;
    state.counters["worst_save_frame_excess_ms"] = worst;
    state.counters["saving_frames"] = savingFrames;
}
BENCHMARK(BM_IslandFramesDuringSaves)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
