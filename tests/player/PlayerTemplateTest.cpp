/*
 * Loads the player, its camera and the joystick from their template files into a temporary scene,
 * then drives the player with a scripted drag to check that the references inside the templates
 * are wired up. Component types and layers are registered before the load, and the input script is
 * complete before it is handed over. The drag is never released, so the player is still walking
 * when the last checks run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "GameScenes.h"
#include "foundation/GameLayers.h"
#include "platform/animation/Animator.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/log/Log.h"
#include "platform/physics/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiEventSystem.h"
#include "player/FollowCamera.h"
#include "player/PlayerController.h"
#include "player/TouchJoystick.h"
#include "support/TempDataFolder.h"

using namespace platform;

// The island places the player, its camera and the joystick from their template files; built from them,
// the character walks with a drag, turns its body, shows the rope in its hand and the camera follows.
TEST(PlayerTemplate, TheTemplatedPlayerWalksWithADragAndTheCameraFollows) {
    // The scene file names its components as text, such as BoxCollider, so the types have to be
    // known before the loader reads it.
    app::RegisterComponents();
    Layers::Reset();
    RegisterGameLayers();
    Engine engine;
    auto script = std::make_unique<ScriptedInputSource>();
    const glm::vec2 from(640, 300);
    // The finger stays down after frame 20, which keeps the running effect on until the end of the
    // test.
    script->Press(10, from).Drag(11, 20, from, from + glm::vec2(0, 200));
    InputSystem::Get().SetSource(std::move(script));

    TempDataFolder folder;
    const std::string templates = (std::filesystem::path(MENAGERIE_ASSETS) / "templates").string();
    // The ground's centre at y = -0.5 and its height of 1 put the walking surface at y = 0.
    const auto scene = folder.Write("scene.json", R"({"objects": [
        {"name": "Ground", "transform": {"position": [0, -0.5, 0]},
         "components": [{"type": "BoxCollider", "settings": {"size": [60, 1, 60]}}]},
        {"template": ")" + templates + R"(/joystick.json"},
        {"template": ")" + templates + R"(/player.json"},
        {"template": ")" + templates + R"(/player_camera.json"}]})");
    SceneLoader& loader = SceneLoader::Of(engine);
    const LoadResult loaded = loader.LoadScene(scene);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    engine.Step();
    Scene& world = engine.GetScene();
    world.CreateObject("EventSystem").AddComponent<UiEventSystem>();
    PlayerController* player = world.FindObjectOfType<PlayerController>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(TouchJoystick::Instance(), nullptr);
    EXPECT_NE(player->Character(), nullptr);
    EXPECT_EQ(player->Rope().size(), 3u);
    EXPECT_NE(player->RopeParent(), nullptr);

    // With the single step above this makes six frames, still before the press on frame 10, so the
    // start is taken at rest.
    engine.StepFrames(5);
    const glm::vec3 start = player->GetTransform().Position();
    // The rope follows the hunting flag, so it has to be set for the rope check below.
    player->animator->SetBool(PlayerController::kHuntingParameter, true);
    engine.StepFrames(90);  // dragging up the screen: away from the camera, towards +z
    const glm::vec3 walked = player->GetTransform().Position() - start;
    EXPECT_GT(walked.z, 2.0f);
    EXPECT_NEAR(walked.x, 0.0f, 0.05f);
    EXPECT_NEAR(player->Character()->GetTransform().Forward().z, 1.0f, 1e-3f);
    EXPECT_TRUE(player->Rope()[0]->ActiveSelf());
    EXPECT_TRUE(player->runFX->ActiveSelf());

    const FollowCamera* camera = world.FindObjectOfType<FollowCamera>();
    ASSERT_NE(camera, nullptr);
    // The camera trails a moving player, so its distance is compared with the configured offset
    // loosely, within 3 units.
    const glm::vec3 behind = camera->GetTransform().Position() - player->GetTransform().Position();
    EXPECT_NEAR(glm::distance(behind, camera->offset), 0.0f, 3.0f) << "following a short way behind";
    Layers::Reset();
}
