#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/physics/Layers.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiFactory.h"
#include "ui/FormLayoutGroup.h"
#include "ui/GuiRaycast.h"

using namespace platform;

namespace {

// The joystick asks once per frame whether the touch is over the UI; here over a main overlay of 200
// images (counters, buttons, icons) in a 10 x 20 grid, the point over the last one drawn.
void BM_PointOverGui(benchmark::State& state) {
    Screen::Reset();
    Engine engine;
    engine.GetScene().CreateObject("EventSystem").AddComponent<UiEventSystem>();
    Canvas& canvas = ui::CreateCanvas(engine.GetScene(), "Overlay", {0, 0});
    for (int i = 0; i < 200; ++i) {
        const glm::vec2 position{static_cast<float>(i % 10) * 64.0f, static_cast<float>(i / 10) * 32.0f};
        ui::CreateImage(canvas.GetTransform(), "Icon", glm::vec4(1), {0, 0}, position, {60, 30});
    }
    const int mask = Layers::GetMask("UI");
    for (auto _ : state)
        benchmark::DoNotOptimize(GuiRaycast::PointOverGui({9 * 64 + 10, 19 * 32 + 10}, mask));
}

// A settings form of 40 rows rebuilt from scratch: both input passes and both placement passes.
void BM_FormRebuild(benchmark::State& state) {
    Screen::Reset();
    Engine engine;
    Canvas& canvas = ui::CreateCanvas(engine.GetScene(), "Overlay", {0, 0});
    RectTransform& rect = ui::CreateRect(canvas.GetTransform(), "Form", {0.5f, 0.5f}, {0, 0}, {600, 2000});
    rect.GetSceneObject().AddComponent<FormLayoutGroup>();
    for (int i = 0; i < 80; ++i) {
        RectTransform& child = ui::CreateRect(rect.GetTransform(), "Cell");
        child.GetSceneObject().AddComponent<LayoutElement>().preferredHeight = 40;
    }
    for (auto _ : state)
        layout::ForceRebuildLayoutImmediate(rect);
}

}  // namespace

BENCHMARK(BM_PointOverGui)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormRebuild)->Unit(benchmark::kMicrosecond);
