/*
 * Measures the cost of a frame in which one player and fifty pets walk under scripted input. The
 * benchmark creates the engine first, hands the input system a script holding one key, then builds
 * the ground, the interface with its joystick, the player and the pets into the one scene. The
 * builders wire component references inside a build scope. A warm-up comes before the timed loop,
 * so building and the first frames stay out of the result.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "idle/IdleManager.h"
#include "idle/UpgradeController.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "player/CharacterMovement.h"
#include "player/JoystickVisual.h"
#include "player/PetMovementController.h"
#include "player/PetProceduralAnimation.h"
#include "player/PlayerController.h"

using namespace platform;

namespace {

constexpr int kPets = 50;

void BuildPlayer(Scene& scene) {
    Scene::BuildScope build(scene);
    SceneObject& root = scene.CreateObject("Player");
    root.GetTransform().SetPosition({0, 1, -20});
    auto& capsule = root.AddComponent<CharacterController>();
    capsule.SetRadius(0.4f);
    capsule.SetHeight(1.8f);
    SceneObject& body = scene.CreateObject("Body", &root.GetTransform());
    auto& animator = body.AddComponent<Animator>();
    root.AddComponent<CharacterMovement>().character = &body;
    auto& player = root.AddComponent<PlayerController>();
    player.speed = 5;
    player.controllable = true;
    player.character = &body;
    player.animator = &animator;
}

// A four-legged pet walking with the direction keys, its feet placed procedurally.
void BuildPet(Scene& scene, glm::vec3 at) {
    Scene::BuildScope build(scene);
    SceneObject& root = scene.CreateObject("Pet");
    root.GetTransform().SetPosition(at);
    auto& mover = root.AddComponent<CharacterController>();
    mover.SetRadius(0.3f);
    mover.SetHeight(0.8f);
    root.AddComponent<Animator>();
    auto& walk = root.AddComponent<PetMovementController>();
    walk.characterMover = &mover;
    walk.character = &root;
    auto& legs = root.AddComponent<PetProceduralAnimation>();
    // The feet form a 0.8 by 0.8 square 0.6 below the root. A pet starting at y = 0.75 therefore
    // has them at 0.15, just above the ground.
    for (glm::vec3 corner : {glm::vec3(-0.4f, -0.6f, 0.4f), glm::vec3(0.4f, -0.6f, 0.4f),
                             glm::vec3(-0.4f, -0.6f, -0.4f), glm::vec3(0.4f, -0.6f, -0.4f)}) {
        SceneObject& foot = scene.CreateObject("Foot", &root.GetTransform());
        foot.GetTransform().SetLocalPosition(corner);
        legs.legTargets.push_back(&foot);
    }
}

}  // namespace

// The player's motor walking under joystick input and 50 pets walking with their legs stepping over an
// island's ground. One iteration is one frame of one physics step (0.02 s), everything included.
static void BM_PlayerAndPetsPhysicsStep(benchmark::State& state) {
    Engine engine(Engine::Settings{.fixedFrameTime = Clock::kFixedDeltaTime});
    Scene& scene = engine.GetScene();
    auto script = std::make_unique<ScriptedInputSource>();
    // Pressed before the move below, which leaves this pointer empty.
    script->KeyDown(1, Key::D);  // the joystick and every pet walk east for the whole run
    InputSystem::Get().SetSource(std::move(script));
    {
        Scene::BuildScope build(scene);
        SceneObject& ground = scene.CreateObject("Ground");
        // Half of the height of 1 above a centre of -0.5 puts the walking surface at y = 0.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        // Long in x because everyone walks that way for the whole run: at speed 5 a frame covers
        // 0.1, so the 10,000 units east of the centre last about 100,000 frames.
        ground.AddComponent<BoxCollider>().SetSize({20000, 1, 400});
        auto& upgrade = scene.CreateObject("WalkingSpeed").AddComponent<IdleFramework::UpgradeController>();
        upgrade.id = PlayerController::kWalkingSpeedUpgradeId;
        scene.CreateObject("Idle").AddComponent<IdleFramework::IdleManager>().upgrades = {&upgrade};
    }
    JoystickVisual::Build(ui::CreateCanvas(scene, "Interface", {0, 0}));
    BuildPlayer(scene);
    for (int i = 0; i < kPets; ++i)
        BuildPet(scene, glm::vec3(-30.0f + 6.0f * (i % 10), 0.75f, -15.0f + 6.0f * (i / 10)));
    engine.StepFrames(60);  // everyone on the ground and under way

    for (auto _ : state)
        engine.Step();
    state.SetLabel("1 player motor + 50 pets with 4 procedural legs");
}
BENCHMARK(BM_PlayerAndPetsPhysicsStep)->Unit(benchmark::kMicrosecond);
