/*
 * Plays scripted pointer and key input against the tap-to-fast-forward component and compares the
 * manager's fast-forward state, frame by frame, with a pattern. Each case gets its own engine,
 * input source, left panel, manager and tap component, then steps once per pattern character.
 * Script frames count from 1, so the first character belongs to frame 1.
 */
#include "idle/TapToFastForward.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "idle/IdleManager.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/Layers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiFactory.h"
#include "support/idle/IdleFixture.h"
#include "ui/UiComponents.h"

using namespace IdleFramework;
using platform::Key;
using platform::ScriptedInputSource;

namespace {

// A panel on the UI layer covers the screen left of x = 100.
void BuildLeftPanel(platform::Scene& scene) {
    scene.CreateObject("EventSystem").AddComponent<platform::UiEventSystem>();
    platform::Canvas& canvas = platform::ui::CreateCanvas(scene, "Interface", {0, 0});
    platform::Image& panel =
        platform::ui::CreateImage(canvas.GetTransform(), "Panel", glm::vec4(1), {0, 0}, {0, 0}, {100, 720});
    panel.GetSceneObject().SetLayer(platform::Layers::NameToLayer("UI"));
}

// The first two points lie right of the panel's edge at x = 100, the third inside it. Pressing at
// one world point and releasing at the other makes a drag.
constexpr glm::vec2 kWorld{300, 200};
constexpr glm::vec2 kElsewhere{340, 180};
constexpr glm::vec2 kPanel{50, 200};

struct Case {
    std::string name;
    std::function<void(ScriptedInputSource&)> script;
    // One character per frame from the first: 'F' while the game runs at fast-forward speed.
    std::string expected;
    float tapTimeout = 0.3f;
};

}  // namespace

TEST(TapToFastForward, TapsKeysDragsAndTheInterface) {
    // A tap released on frame 3 shows on frames 4 to 6, since 0.3 s at 0.125 s per frame is 2.4
    // frames and reaches into a third. A key held from frame 2 counts on that same frame and no
    // longer on frame 4. In the last case the pointer is on the panel from frame 5, and the speed
    // returns with the press outside it on frame 9.
    const std::vector<Case> cases = {
        {"a tap runs fast for 0.3 s from the next frame",
         [](auto& s) { s.Press(2, kWorld).Release(3, kWorld); }, "...FFF......"},
        {"a drag gives nothing",
         [](auto& s) { s.Press(2, kWorld).Drag(3, 4, kWorld, kElsewhere).Release(5, kElsewhere); },
         "............"},
        {"a tap on the interface gives nothing", [](auto& s) { s.Press(2, kPanel).Release(3, kPanel); },
         "............"},
        {"the S key runs fast while held, also over the interface",
         [](auto& s) { s.Press(1, kPanel).HoldKey(Key::S, 2, 4); }, ".FF........."},
        {"taps can be switched off", [](auto& s) { s.Press(2, kWorld).Release(3, kWorld); }, "............",
         0},
        {"over the interface a running fast-forward pauses and resumes when the pointer leaves",
         [](auto& s) {
             s.Press(2, kWorld).Release(3, kWorld).Press(5, kPanel).Release(6, kPanel).Press(9, kWorld);
         },
         "...F....FFF."},
    };
    RegisterUiComponents();  // gives the tap its UI hit test
    for (const Case& c : cases) {
        // Frames of 1/8 s, so the 0.3 s of a tap end cleanly after three frames.
        platform::Engine engine(platform::Engine::Settings{.fixedFrameTime = 0.125f});
        auto script = std::make_unique<ScriptedInputSource>();
        c.script(*script);
        // The input system is shared by all cases, so the filled script replaces the previous
        // source and its ownership is handed over.
        platform::InputSystem::Get().SetSource(std::move(script));
        // A static member, so the press position of the previous case would otherwise carry over.
        TapToFastForward::downPosition = glm::vec3(0.0f);
        BuildLeftPanel(engine.GetScene());
        IdleManager& manager = idletest::Build<IdleManager>(engine.GetScene(), "Idle");
        idletest::Build<TapToFastForward>(engine.GetScene(), "Tap",
                                          [&](TapToFastForward& tap) { tap.tapTimeout = c.tapTimeout; });

        std::string seen;
        for (size_t frame = 0; frame < c.expected.size(); ++frame) {
            engine.Step();
            seen += manager.FastForward() ? 'F' : '.';
        }
        EXPECT_EQ(seen, c.expected) << c.name;
    }
}
