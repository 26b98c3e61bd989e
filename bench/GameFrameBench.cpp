// A frame of the game's own scene in the window at 1280x720 under the software renderer, with the sun's
// shadows on and off: the island when it is there, the demo island before. The scene first plays some
// seconds so creatures roam and the camera has settled. Starts a private Xvfb when DISPLAY is unset.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "DisplayServer.h"
#include "GameScenes.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/RenderService.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
#include "platform/window/Window.h"

using namespace platform;

namespace {

std::filesystem::path GameSceneFile() {
    const std::filesystem::path island = app::AssetsFolder() / "scenes" / "island.json";
    return std::filesystem::exists(island) ? island : app::AssetsFolder() / "scenes" / "demo.json";
}

void BM_GameSceneFrame(benchmark::State& state) {
    static bench::DisplayServer display;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "menagerie-frame-bench";
    std::filesystem::remove_all(folder);
    Storage storage(folder);
    Window window;
    if (window.Open({"bench", 1280, 720, true, false, false}) != WindowStatus::Ok) {
        state.SkipWithError(("no window: " + window.Error()).c_str());
        return;
    }
    {
        Engine engine(Engine::Settings{.headless = false});
        app::RegisterComponents();
        const std::filesystem::path scene = GameSceneFile();
        if (const LoadResult loaded = SceneLoader::Of(engine).LoadScene(scene); !loaded.ok) {
            state.SkipWithError(loaded.error.c_str());
            return;
        }
        state.SetLabel(scene.filename().string());
        RenderService& service = engine.AddService<RenderService>(engine.GetScene());
        service.AttachGraphics(window.FramebufferSize(), 1.0f);
        service.SetFinishEachFrame(true);
        engine.StepFrames(300);
        for (Light* light : engine.GetScene().Live().Of<Light>())
            light->SetShadows(state.range(0) != 0);
        engine.Step();
        double render = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            engine.Step();
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            render += service.LastRenderSeconds();
        }
        state.counters["render_ms"] = 1000.0 * render / static_cast<double>(state.iterations());
        state.counters["draw_calls"] = service.GetRenderer()->LastFrame().drawCalls;
        state.counters["instances"] = service.GetRenderer()->LastFrame().instances;
        service.DetachGraphics();
        engine.Quit();
    }
    window.Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GameSceneFrame)
    ->ArgName("shadows")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

}  // namespace
