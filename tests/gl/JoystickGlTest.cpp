/*
 * Drives the touch joystick with scripted pointer input and checks both ends of the path in a real
 * window: the pixels drawn for the ring and knob, and how far the character walks. The first test
 * builds a bare scene whose plain backdrop makes exact colours predictable; the second loads the
 * game's island and uses looser colour bounds. Both note the character's position before the
 * press, step past the end of the drag, and read the framebuffer while the pointer is still held.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GameScenes.h"
#include "IslandScene.h"
#include "idle/IdleManager.h"
#include "idle/UpgradeController.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "platform/window/Window.h"
#include "player/CharacterMovement.h"
#include "player/JoystickVisual.h"
#include "player/PlayerController.h"
#include "player/TouchJoystick.h"
#include "support/TempDataFolder.h"

using namespace platform;

namespace {

constexpr glm::ivec2 kJoystickWindow{640, 360};
// Assigned to the joystick and reused for the sample points: the knob is pulled 0.6 * 120 = 72
// pixels from the touch-down point, and the ring is probed at 0.91 * 120 = 109.2.
constexpr float kRadius = 120;

// The pixel's colour is the joystick colour over the dark background, give or take the blending.
void ExpectColour(const PixelImage& image, glm::vec2 point, glm::vec4 colour, const char* what) {
    const glm::u8vec4 pixel = image.At(static_cast<int>(point.x), static_cast<int>(point.y));
    // Must equal the camera's background colour below; the ground has a collider but no renderer,
    // so nothing else lies behind the joystick.
    const glm::vec3 background(0.1f);
    // Plain alpha blending scaled to bytes. With alpha 0 the colour drops out and 0.1 * 255 = 25.5
    // is expected, so channel values from 14 to 37 pass.
    const glm::vec3 expected = (glm::vec3(colour) * colour.a + background * (1.0f - colour.a)) * 255.0f;
    EXPECT_NEAR(pixel.r, expected.r, 12) << what;
    EXPECT_NEAR(pixel.g, expected.g, 12) << what;
    EXPECT_NEAR(pixel.b, expected.b, 12) << what;
}

}  // namespace

TEST(JoystickGl, MidDragTheRingAndKnobAreDrawnWhereTheFingerIsAndTheCharacterWalks) {
    Window window;
    ASSERT_EQ(window.Open({"joystick test", kJoystickWindow.x, kJoystickWindow.y, true, false, false}),
              WindowStatus::Ok)
        << window.Error();
    Screen::Set(kJoystickWindow.x, kJoystickWindow.y);
    {
        Engine engine{Engine::Settings{.headless = false}};
        RenderService& render = engine.AddService<RenderService>(engine.GetScene());
        render.AttachGraphics(window.FramebufferSize(), 1.0f);
        Scene& scene = engine.GetScene();

        const glm::vec2 down(320, 180);
        const glm::vec2 pointer = down + glm::vec2(0.6f * kRadius, 0.0f);
        auto script = std::make_unique<ScriptedInputSource>();
        script->Press(10, down).Drag(11, 14, down, pointer);
        InputSystem::Get().SetSource(std::move(script));
        {
            Scene::BuildScope build(scene);
            SceneObject& eye = scene.CreateObject("Camera");
            eye.GetTransform().SetPosition({0, 30, -30});
            eye.GetTransform().LookAt({0, 0, 0});
            eye.AddComponent<Camera>().SetBackgroundColor({0.1f, 0.1f, 0.1f, 1});
            SceneObject& ground = scene.CreateObject("Ground");
            ground.GetTransform().SetPosition({0, -0.5f, 0});
            ground.AddComponent<BoxCollider>().SetSize({100, 1, 100});
            auto& upgrade =
                scene.CreateObject("WalkingSpeed").AddComponent<IdleFramework::UpgradeController>();
            // The id is the one PlayerController names, and the manager lists the upgrade, so both
            // stand ready before the player is created.
            upgrade.id = PlayerController::kWalkingSpeedUpgradeId;
            scene.CreateObject("Idle").AddComponent<IdleFramework::IdleManager>().upgrades = {&upgrade};
        }
        TouchJoystick& joystick = JoystickVisual::Build(ui::CreateCanvas(scene, "Interface", {0, 0}));
        joystick.radius = kRadius;
        // 0.05 seconds is far shorter than the 90 steps run below, so the ring and knob have their
        // full colour when the picture is taken.
        joystick.fadeTime = 0.05f;
        SceneObject* playerObject = nullptr;
        {
            Scene::BuildScope build(scene);
            playerObject = &scene.CreateObject("Player");
            playerObject->GetTransform().SetPosition({0, 1, 0});
            playerObject->AddComponent<CharacterController>();
            playerObject->AddComponent<CharacterMovement>();
            auto& player = playerObject->AddComponent<PlayerController>();
            player.speed = 5;
            player.controllable = true;
        }

        // Eight steps stay short of the press at frame 10, so this is where the character stands
        // without input.
        engine.StepFrames(8);
        const glm::vec3 start = playerObject->GetTransform().Position();
        engine.StepFrames(
            90);  // the drag is held from frame 14 on; the input eases in over the smoothing time
        const PixelImage image = ReadFramebuffer(window.FramebufferSize());

        ExpectColour(image, pointer, JoystickVisual::kKnobColor, "the knob under the pointer");
        // Probed on the side away from the knob, which therefore cannot cover the ring: x = 320 -
        // 109.2 = 210.8, read at 210.
        ExpectColour(image, down - glm::vec2(0.91f * kRadius, 0.0f), JoystickVisual::kRingColor,
                     "the ring around the touch-down point");
        // The knob's mirror point, x = 320 - 72 = 248. The zero alpha makes ExpectColour ask for
        // the bare background.
        ExpectColour(image, down - glm::vec2(0.6f * kRadius, 0.0f), glm::vec4(0.1f, 0.1f, 0.1f, 0.0f),
                     "inside the ring the island shows through");
        const glm::vec3 walked = playerObject->GetTransform().Position() - start;
        EXPECT_GT(walked.x, 0.5f) << "a drag to the right walks the character to the right";
        render.DetachGraphics();
    }
    window.Close();
    Screen::Reset();
}

// The game's own island in a window: a mouse drag opens the joystick's ring under the pointer over the
// island, and the demo's character walks with it.
TEST(JoystickGl, OnTheIslandAMouseDragShowsTheRingAndWalksTheCharacter) {
    Window window;
    ASSERT_EQ(window.Open({"joystick demo test", 1280, 720, true, false, false}), WindowStatus::Ok)
        << window.Error();
    Screen::Set(1280, 720);
    TempDataFolder folder;
    {
        // Declared before the engine, so it is destroyed after it and is still there when the
        // engine shuts down.
        Storage storage(folder.Path());
        Engine engine{Engine::Settings{.headless = false}};
        RenderService& render = engine.AddService<RenderService>(engine.GetScene());
        render.AttachGraphics(window.FramebufferSize(), 1.0f);
        // Comes before the load, because the scene file names its components by type.
        app::RegisterComponents();
        SceneLoader& loader = SceneLoader::Of(engine);
        const LoadResult loaded =
            loader.LoadScene(app::AssetsFolder() / "scenes" / app::IslandScene::kFileName);
        ASSERT_TRUE(loaded.ok) << loaded.error;

        const glm::vec2 down(640, 300);
        const glm::vec2 pointer = down + glm::vec2(0, 60);  // up the screen: north, towards the rocks
        auto script = std::make_unique<ScriptedInputSource>();
        script->Press(20, down).Drag(21, 24, down, pointer);
        InputSystem::Get().SetSource(std::move(script));
        // One step short of the press at frame 20: the scene is up and the joystick exists, but no
        // input has reached the character yet.
        engine.StepFrames(19);
        TouchJoystick* joystick = TouchJoystick::Instance();
        ASSERT_NE(joystick, nullptr);
        const SceneObject* playerObject = engine.GetScene().Find("Player");
        ASSERT_NE(playerObject, nullptr);
        const glm::vec3 start = playerObject->GetTransform().Position();

        // Frame 24 ends the drag, so these steps reach frame 59 with the pointer held at its end
        // for about 35 frames.
        engine.StepFrames(40);
        const PixelImage image = ReadFramebuffer(window.FramebufferSize());
        const glm::u8vec4 knob = image.At(static_cast<int>(pointer.x), static_cast<int>(pointer.y));
        EXPECT_GT(std::min({knob.r, knob.g, knob.b}), 220) << "the white knob under the pointer";
        const glm::vec2 onRing = down - glm::vec2(0.91f * joystick->radius, 0.0f);
        const glm::u8vec4 ring = image.At(static_cast<int>(onRing.x), static_cast<int>(onRing.y));
        EXPECT_GT(ring.r, 200) << "the ring's warm yellow over the island";
        EXPECT_GT(ring.g, 170);
        EXPECT_LT(ring.b, 140);
        EXPECT_GT(playerObject->GetTransform().Position().z - start.z, 0.5f);
        render.DetachGraphics();
        engine.Quit();
    }
    window.Close();
    // Screen and Layers are static and outlive the engine, so values left here would reach the
    // next test in the process.
    Screen::Reset();
    Layers::Reset();
}
