// Frame time of a busy scene under the software renderer: 2,000 moving primitives and a screen full of
// UI at 1280x720, with the update and render parts reported apart. Starts a private Xvfb when DISPLAY
// is unset.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/render/Renderer.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiFactory.h"
#include "platform/window/Window.h"
#include "support/PrivateXvfb.h"

using namespace platform;

namespace {

// Keeps its object moving so every world matrix is recomputed each frame, as with walking creatures.
struct Bobber : Component {
    // Seconds of running time, the argument of the sine.
    float phase = 0;
    glm::vec3 base{0.0f};
    // Taken once, so the object must be placed before its first frame.
    void Start() override { base = GetTransform().Position(); }
    void Update() override {
        phase += Time::deltaTime();
        // The offset is added to the stored base and not to the current position, so errors don't
        // pile up. A base height of 0.5 swings between 0.3 and 0.7, and base.x puts neighbouring
        // columns out of step.
        GetTransform().SetPosition(base + glm::vec3(0, 0.2f * std::sin(phase * 3.0f + base.x), 0));
    }
};

// Each flag removes one cost and leaves the rest alone, so runs can be compared. The camera and
// the sun are built whatever the flags say.
void BuildBusyScene(Scene& scene, bool withUi, bool withWorld, bool withShadows) {
    SceneObject& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetPosition({0, 40, -38});
    camera.GetTransform().SetEulerAngles({50, 0, 0});
    camera.AddComponent<Camera>().SetFieldOfView(50);
    Light& sun = scene.CreateObject("Sun").AddComponent<Light>();
    sun.GetTransform().SetEulerAngles({55, -35, 0});
    sun.SetShadows(withShadows);
    const PrimitiveType types[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                   PrimitiveType::Cylinder, PrimitiveType::Cone};
    // 50 columns by 40 rows, x from -25 to 24 and z from -10 to 29; without the world the loop
    // bound is 0.
    for (int i = 0; i < (withWorld ? 2000 : 0); ++i) {
        SceneObject& object = scene.CreateObject("Thing");
        object.GetTransform().SetPosition(
            {static_cast<float>(i % 50) - 25.0f, 0.5f, static_cast<float>(i / 50) - 10.0f});
        object.GetTransform().SetLocalScale(glm::vec3(0.6f));
        // Colours repeat every 7 objects and shapes every 5, so a pair of both recurs only after
        // 35. Object 8 is a cylinder with hue 1/7, red about 0.49 and green about 0.73.
        const float hue = static_cast<float>(i % 7) / 7.0f;
        object.AddComponent<MeshRenderer>(types[i % 5],
                                          glm::vec4(0.4f + 0.6f * hue, 0.8f - 0.5f * hue, 0.5f, 1.0f));
        object.AddComponent<Bobber>();
    }
    if (!withUi)
        return;
    Canvas& canvas = ui::CreateCanvas(scene, "HUD", {1920, 1080});
    // A translucent layer stretched over the canvas, so blending covers the whole screen and not
    // just the panels.
    ui::CreateImage(canvas.GetTransform(), "Veil", {0, 0, 0, 0.15f}).GetComponent<RectTransform>()->Stretch();
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 8; ++column) {
            // The last panel, column 7 of row 5, starts at (1650, -890) and ends at 1860 across
            // and 1040 down, still inside 1920 by 1080.
            const glm::vec2 position(40.0f + column * 230.0f, -40.0f - row * 170.0f);
            Image& panel = ui::CreateImage(canvas.GetTransform(), "Panel", {0.1f, 0.2f, 0.4f, 0.5f}, {0, 1},
                                           position, {210, 150});
            ui::CreateText(panel.GetTransform(), "Label", "1,234 coins", 30, {0.5f, 0.5f}, {0, 0}, {200, 60});
        }
    }
}

void BM_FrameWithTwoThousandPrimitivesAndFullScreenUi(benchmark::State& state) {
    // Static because the library calls this function several times, for each argument set and
    // while it settles the iteration count; all calls share one display. It must exist before the
    // window opens.
    static support::PrivateXvfb display("1280x720x24");
    Window window;
    if (window.Open({"bench", static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true, false,
                     false}) != WindowStatus::Ok) {
        state.SkipWithError(("no window: " + window.Error()).c_str());
        return;
    }
    {
        // The inner block makes the engine die before the window is closed below.
        Engine engine(Engine::Settings{.headless = false});
        RenderService& service = engine.AddService<RenderService>(engine.GetScene());
        service.AttachGraphics(window.FramebufferSize(), 1.0f);
        BuildBusyScene(engine.GetScene(), state.range(2) != 0, state.range(3) != 0, state.range(4) != 0);
        // Count the software rasteriser's work as render time, not the next frame's.
        service.SetFinishEachFrame(true);
        // One untimed frame lets the first-frame work, such as each Bobber's Start, happen outside
        // the measurement.
        engine.Step();
        double update = 0, render = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            engine.Step();
            const double frame =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            render += service.LastRenderSeconds();
            // Whatever the renderer doesn't claim counts as update: a 10 ms frame with 4 ms of
            // rendering adds 6 ms here.
            update += frame - service.LastRenderSeconds();
            state.SetIterationTime(frame);
        }
        const double frames = static_cast<double>(state.iterations());
        // The sums are in seconds, so this gives mean milliseconds per frame.
        state.counters["update_ms"] = 1000.0 * update / frames;
        state.counters["render_ms"] = 1000.0 * render / frames;
        // This count and the next describe the last frame alone, unlike the means above.
        state.counters["draw_calls"] = service.GetRenderer()->LastFrame().drawCalls;
        state.counters["batched_vertices"] = service.GetRenderer()->LastFrame().batchedVertices;
        service.DetachGraphics();
    }
    window.Close();
}
// The first row has everything on; the others switch off shadows, UI and world in turn, so the
// difference from the first row is the cost of that part. Manual time is needed for the frame
// times set in the loop to be used.
BENCHMARK(BM_FrameWithTwoThousandPrimitivesAndFullScreenUi)
    ->ArgNames({"width", "height", "ui", "world", "shadows"})
    ->Args({1280, 720, 1, 1, 1})
    ->Args({1280, 720, 1, 1, 0})
    ->Args({1280, 720, 0, 1, 1})
    ->Args({1280, 720, 1, 0, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

}  // namespace
