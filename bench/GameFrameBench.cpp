// Frames of the game's scenes in a window under the software renderer: the island with the sun's shadows on
// and off, at 1280x720 and held upright at 1080x1920, and the stress island's game logic. Each scene first
// plays some seconds so creatures roam and the camera has settled. Starts a private Xvfb when DISPLAY is
// unset.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameScenes.h"
#include "creatures/CreatureStateController.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/RenderService.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
#include "platform/window/Window.h"
#include "shop/CustomerStateController.h"
#include "support/PrivateXvfb.h"
#include "support/StressScene.h"
#include "support/TempDataFolder.h"

using namespace platform;

namespace {

std::filesystem::path IslandSceneFile() {
    return app::AssetsFolder() / "scenes" / "island.json";
}

// Loads a scene file into an engine that draws into a window of this size (1280x720 by default), plays it
// for some game seconds, then hands the engine and its render service to measure; skips the benchmark when
// that cannot be done.
void InWindow(benchmark::State& state, const std::filesystem::path& scene, double warmUpSeconds,
              const std::function<void(Engine&, RenderService&)>& measure, int width = 1280,
              int height = 720) {
    static support::PrivateXvfb display("1920x1920x24");
    TempDataFolder folder;
    Storage storage(folder.Path());
    Window window;
    if (window.Open({"bench", width, height, true, false, false}) != WindowStatus::Ok) {
        state.SkipWithError(("no window: " + window.Error()).c_str());
        return;
    }
    {
        Engine engine(Engine::Settings{.headless = false});
        app::RegisterComponents();
        if (const LoadResult loaded = SceneLoader::Of(engine).LoadScene(scene); !loaded.ok) {
            state.SkipWithError(loaded.error.c_str());
            return;
        }
        state.SetLabel(scene.filename().string());
        RenderService& service = engine.AddService<RenderService>(engine.GetScene());
        service.AttachGraphics(window.FramebufferSize(), 1.0f);
        service.SetFinishEachFrame(true);
        engine.RunFor(warmUpSeconds);
        measure(engine, service);
        service.DetachGraphics();
        engine.Quit();
    }
    window.Close();
}

// Wall seconds of one frame, and of its drawing.
struct FrameTimes {
    double frame = 0;
    double render = 0;
};

FrameTimes TimedFrame(Engine& engine, const RenderService& service) {
    const auto start = std::chrono::steady_clock::now();
    engine.Step();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            service.LastRenderSeconds()};
}

template <typename T>
double CountOf(const Scene& scene) {
    std::vector<T*> found;
    scene.FindObjectsOfType(found);
    return static_cast<double>(found.size());
}

void BM_GameSceneFrame(benchmark::State& state) {
    const auto measure = [&state](Engine& engine, RenderService& service) {
        for (Light* light : engine.GetScene().Live().Of<Light>())
            light->SetShadows(state.range(0) != 0);
        engine.Step();
        double render = 0;
        for (auto _ : state) {
            const FrameTimes times = TimedFrame(engine, service);
            state.SetIterationTime(times.frame);
            render += times.render;
        }
        state.counters["render_ms"] = 1000.0 * render / static_cast<double>(state.iterations());
        state.counters["draw_calls"] = service.GetRenderer()->LastFrame().drawCalls;
        state.counters["instances"] = service.GetRenderer()->LastFrame().instances;
    };
    InWindow(state, IslandSceneFile(), 5, measure, static_cast<int>(state.range(1)),
             static_cast<int>(state.range(2)));
}
BENCHMARK(BM_GameSceneFrame)
    ->ArgNames({"shadows", "width", "height"})
    ->Args({1, 1280, 720})
    ->Args({0, 1280, 720})
    ->Args({1, 1080, 1920})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

// The stress island (ten times the nests and customers) in the window once its nests have filled and
// customers walk the lab: the time is the frame's game logic, everything but the drawing (the aim is at
// most 4 ms); render_ms is the drawing beside it.
void BM_StressIslandLogic(benchmark::State& state) {
    TempDataFolder scenes;
    InWindow(state, WriteStressScene(scenes.Path()), 20, [&state](Engine& engine, RenderService& service) {
        double render = 0;
        for (auto _ : state) {
            const FrameTimes times = TimedFrame(engine, service);
            state.SetIterationTime(times.frame - times.render);
            render += times.render;
        }
        state.counters["render_ms"] = 1000.0 * render / static_cast<double>(state.iterations());
        state.counters["creatures"] = CountOf<CreatureStateController>(engine.GetScene());
        state.counters["customers"] = CountOf<CustomerStateController>(engine.GetScene());
    });
}
BENCHMARK(BM_StressIslandLogic)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

// The same frames headless, where nothing else shares the cores: the game logic alone.
void BM_StressIslandLogicHeadless(benchmark::State& state) {
    TempDataFolder scenes;
    TempDataFolder data;
    Storage storage(data.Path());
    {
        Engine engine;
        app::RegisterComponents();
        if (const LoadResult loaded = SceneLoader::Of(engine).LoadScene(WriteStressScene(scenes.Path()));
            !loaded.ok) {
            state.SkipWithError(loaded.error.c_str());
            return;
        }
        engine.RunFor(20);
        for (auto _ : state)
            engine.Step();
        state.counters["creatures"] = CountOf<CreatureStateController>(engine.GetScene());
        state.counters["customers"] = CountOf<CustomerStateController>(engine.GetScene());
        engine.Quit();
    }
}
BENCHMARK(BM_StressIslandLogicHeadless)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
