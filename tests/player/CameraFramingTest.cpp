/*
 * Checks what the player sees through three camera components: one that fits the view to the
 * screen, a follow rig with a reveal move, and a cutaway that borrows the view for a while. Each
 * test builds its own engine and scene, sets the fields it needs, runs some frames and then reads
 * projected points, distances or the current main camera. The framing tests set the shared screen
 * size before they create the engine, and the fixture resets it. The timed tests use a fixed 1/60
 * second per frame, so a time in seconds corresponds to a known frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "foundation/HudBand.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "player/CutawayCamera.h"
#include "player/FollowCamera.h"
#include "player/ViewFraming.h"

using namespace platform;

namespace {

// The follow camera's placement: 16 units from the point it looks at, from the south and above.
constexpr glm::vec3 kAimedAt{4, 0, 7};
constexpr float kDistance = 16;
constexpr float kPitch = 55;
constexpr float kFieldOfView = 45;

// Borrowed pointers to components on a scene object, so a Lens must not be used after its Engine
// is gone.
struct Lens {
    Camera* camera = nullptr;
    ViewFraming* framing = nullptr;
};

// Works back from the aimed-at point: the pitch turns forward (0, 0, 1) into about (0, -0.82,
// 0.57), and 16 units against that puts the camera near (4, 13.1, -2.2). The point therefore lies
// on the view axis, exactly at the focus distance.
Lens BuildLens(Scene& scene) {
    Scene::BuildScope build(scene);
    SceneObject& object = scene.CreateObject("Lens");
    const glm::quat rotation = glm::angleAxis(glm::radians(kPitch), glm::vec3(1, 0, 0));
    object.GetTransform().SetLocalRotation(rotation);
    object.GetTransform().SetLocalPosition(kAimedAt - rotation * glm::vec3(0, 0, kDistance));
    Lens lens;
    lens.camera = &object.AddComponent<Camera>();
    lens.camera->SetFieldOfView(kFieldOfView);
    lens.framing = &object.AddComponent<ViewFraming>();
    lens.framing->focusDistance = kDistance;
    return lens;
}

// Half the width of the ground a 16:9 screen shows across at the aimed-at point.
float ReferenceHalfWidth() {
    // The field of view is vertical: 16 * tan(22.5 degrees) is half the height, about 6.63, and
    // 16/9 turns it into about 11.78 units of half width.
    return kDistance * std::tan(glm::radians(kFieldOfView) / 2) * 16.0f / 9.0f;
}

class CameraFramingTest : public ::testing::Test {
protected:
    // The size is static state, so without this the next test would start with the last size set
    // here. A destructor also runs when an ASSERT leaves a test early.
    ~CameraFramingTest() override { Screen::Reset(); }
};

// The other sizes are narrower than 16:9. At 720x1600 the same width from 16 units away would take
// a vertical view of about 117 degrees, so the field of view limit is checked along with the
// edges.
TEST_F(CameraFramingTest, EveryScreenUpToTheReferenceShowsItsWidthAcrossTheAimedAtPoint) {
    for (const glm::ivec2 size :
         {glm::ivec2(1280, 720), glm::ivec2(1080, 1920), glm::ivec2(1024, 768), glm::ivec2(720, 1600)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        Screen::Set(size.x, size.y);
        Engine engine;
        const Lens lens = BuildLens(engine.GetScene());
        engine.Step();
        const glm::vec2 screen = Screen::Size();
        const glm::vec3 middle = lens.camera->WorldToScreenPoint(kAimedAt);
        EXPECT_NEAR(middle.x, screen.x / 2, 1.0f);
        EXPECT_NEAR(middle.y, screen.y / 2, 1.0f) << "no HUD band in this scene";
        const glm::vec3 left =
            lens.camera->WorldToScreenPoint(kAimedAt - glm::vec3(ReferenceHalfWidth(), 0, 0));
        const glm::vec3 right =
            lens.camera->WorldToScreenPoint(kAimedAt + glm::vec3(ReferenceHalfWidth(), 0, 0));
        EXPECT_NEAR(left.x, 0, screen.x * 0.005f);
        EXPECT_NEAR(right.x, screen.x, screen.x * 0.005f);
        EXPECT_LE(lens.camera->FieldOfView(), lens.framing->maxFieldOfView + 1e-3f);
    }
}

// Screen y counts up from the bottom, so the free part runs from 0 to size.y - band. At 1080x1920
// a band of 290 pixels moves the aimed-at point from y = 960 to y = 815.
TEST_F(CameraFramingTest, TheAimedAtPointSitsInTheMiddleOfWhatTheHudBandLeavesFree) {
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1080, 1920)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        Screen::Set(size.x, size.y);
        Engine engine;
        Scene& scene = engine.GetScene();
        {
            Scene::BuildScope build(scene);
            Canvas& canvas = ui::CreateCanvas(scene, "HUD");
            // Two panels down from the top; the band ends below the lower one.
            RectTransform& top =
                ui::CreateRect(canvas.GetTransform(), "Top", {0.5f, 1}, {0, -100}, {1080, 150});
            // Ends at 240 + 50 = 290 units down, while the top panel ends at 100 + 75 = 175, so
            // the band has to take the lowest edge of its panels.
            RectTransform& lower =
                ui::CreateRect(canvas.GetTransform(), "Lower", {0, 1}, {150, -240}, {300, 100});
            HudBand& band = canvas.GetSceneObject().AddComponent<HudBand>();
            band.panels = {&top, &lower};
        }
        const Lens lens = BuildLens(scene);
        engine.Step();
        const float band = HudBand::Height();
        // Canvas units to pixels: 1280x720 gives min(1.185, 0.375) = 0.375. The 200 units checked
        // below lie between the two panels' lower edges, so a band measured from the top panel
        // alone fails.
        const float scale = std::min(size.x / 1080.0f, size.y / 1920.0f);
        ASSERT_GT(band, 200 * scale) << "the lower panel reaches 290 canvas units down";
        const glm::vec3 aimed = lens.camera->WorldToScreenPoint(kAimedAt);
        EXPECT_NEAR(aimed.y, (size.y - band) / 2, 1.5f);
        EXPECT_FALSE(HudBand::Covers(aimed));
        EXPECT_TRUE(HudBand::Covers({size.x / 2.0f, size.y - band + 1}));
        EXPECT_FALSE(HudBand::Covers({size.x / 2.0f, size.y - band - 1}));
    }
}

// The offset (0, 12, -9) is 15 units long, which is the resting distance before and after the
// reveal.
TEST_F(CameraFramingTest, AFollowCameraRevealPullsBackAlongItsOffsetAndComesBack) {
    Engine engine(Engine::Settings{.fixedFrameTime = 1.0f / 60.0f});
    Scene& scene = engine.GetScene();
    SceneObject& target = scene.CreateObject("Target");
    target.GetTransform().SetPosition({3, 0, 5});
    FollowCamera* rig = nullptr;
    {
        Scene::BuildScope build(scene);
        rig = &scene.CreateObject("Rig").AddComponent<FollowCamera>();
        rig->target = &target;
        rig->offset = {0, 12, -9};
        rig->smoothTime = 0.05f;
    }
    const auto distance = [&] {
        return glm::distance(rig->GetTransform().Position(), target.GetTransform().Position());
    };
    // Ten smoothing times, enough for the rig to settle before the reveal starts.
    engine.RunFor(0.5);
    EXPECT_NEAR(distance(), 15, 0.05f);

    rig->Reveal();
    EXPECT_TRUE(rig->Revealing());
    engine.RunFor(rig->revealSeconds * 0.45);
    EXPECT_NEAR(distance(), 15 * rig->revealScale, 0.3f) << "held out in the middle of the reveal";
    const glm::vec3 direction =
        glm::normalize(rig->GetTransform().Position() - target.GetTransform().Position());
    EXPECT_NEAR(glm::dot(direction, glm::normalize(rig->offset)), 1, 1e-3f) << "along the offset";

    // The 0.55 completes the reveal's full length, and the extra half second lets the smoothing
    // settle.
    engine.RunFor(rig->revealSeconds * 0.55 + 0.5);
    EXPECT_FALSE(rig->Revealing());
    EXPECT_NEAR(distance(), 15, 0.05f);
}

// Frame numbers of the scripted input, at 60 frames a second from the start.
constexpr uint64_t FrameAt(double seconds) {
    // The cast drops any fraction: 0.5 seconds is frame 30 and 2.0 seconds is frame 120.
    return static_cast<uint64_t>(seconds * 60);
}

// The cutaway is activated after the first frame. The tap at frame 30 falls inside its one-second
// delay, it is showing by about frame 73, the tap at frame 120 ends it, and the check near frame
// 133 finds the main camera back.
TEST_F(CameraFramingTest, ACutawayTakesTheViewAfterItsDelayUntilHiddenOrATapWhileItShows) {
    Engine engine(Engine::Settings{.fixedFrameTime = 1.0f / 60.0f});
    auto script = std::make_unique<ScriptedInputSource>();
    // A press while it waits changes nothing; the tap while it shows hands the view back.
    script->Tap(FrameAt(0.5), {10, 10}).Tap(FrameAt(2.0), {10, 10});
    InputSystem::Get().SetSource(std::move(script));
    Scene& scene = engine.GetScene();
    Camera& main = scene.CreateObject("Main").AddComponent<Camera>();
    SceneObject* cut = nullptr;
    CutawayCamera* cutaway = nullptr;
    {
        Scene::BuildScope build(scene);
        cut = &scene.CreateObject("Cutaway");
        cut->SetActive(false);
        cut->AddComponent<Camera>().SetPriority(20);
        cutaway = &cut->AddComponent<CutawayCamera>();
        cutaway->delay = 1;
    }
    engine.Step();
    EXPECT_EQ(Camera::Main(), &main);

    cut->SetActive(true);
    engine.RunFor(0.8);
    EXPECT_EQ(Camera::Main(), &main) << "still waiting for its moment";
    engine.RunFor(0.4);
    EXPECT_TRUE(cutaway->Showing());
    EXPECT_NE(Camera::Main(), &main);
    engine.RunFor(1.0);
    EXPECT_EQ(Camera::Main(), &main) << "the tap skipped it";
    // Twice the delay, so a cutaway that started over after the tap would be showing by now.
    engine.RunFor(2.0);
    EXPECT_EQ(Camera::Main(), &main) << "a skipped cutaway stays skipped while shown";

    // Shown again, it runs again, and hiding it gives the view back.
    cut->SetActive(false);
    cut->SetActive(true);
    engine.RunFor(1.2);
    EXPECT_TRUE(cutaway->Showing());
    // No frame runs between hiding and the check, so the view has to go back at once.
    cut->SetActive(false);
    EXPECT_EQ(Camera::Main(), &main);
}

}  // namespace
