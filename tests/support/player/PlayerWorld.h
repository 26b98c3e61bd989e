/*
 * Builds a complete small world for player tests: ground, camera, interface, economy, player and
 * game manager, all driven by scripted input. The constructor installs the input source first and
 * then builds the scene from the given Options, after which a test advances time with Frames and
 * measures with Position or VelocityOver. Options also decides whether the player gets a
 * controller or only the motor. Input and layers are global, so one world should be alive at a
 * time.
 */
#pragma once

#include <functional>
#include <memory>

#include "foundation/GameManager.h"
#include "idle/IdleManager.h"
#include "idle/UpgradeController.h"
#include "idle/UpgradeModifierController.h"
#include "interaction/InteractionActor.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiFactory.h"
#include "player/CharacterMovement.h"
#include "player/JoystickVisual.h"
#include "player/PlayerController.h"
#include "player/TouchJoystick.h"
#include "support/SceneBuild.h"

namespace player_test {

using testsupport::Build;

// The player as the game builds it: a capsule with the motor and the controller, a body that turns, an
// animation, rope pieces, a sight object and a running effect.
struct PlayerParts {
    // All pointers refer to objects owned by the scene and are valid only while it keeps them. The
    // controller stays null when Options turns it off.
    platform::SceneObject* root = nullptr;
    PlayerController* controller = nullptr;
    CharacterMovement* movement = nullptr;
    platform::CharacterController* capsule = nullptr;
    platform::SceneObject* body = nullptr;
    platform::Animator* animator = nullptr;
    platform::SceneObject* rope = nullptr;
    platform::SceneObject* fov = nullptr;
    platform::SceneObject* runFx = nullptr;
};

// A flat island to walk on, a camera looking along +Z, a screen canvas with one button on the UI layer and
// the floating joystick, an economy with the walking-speed upgrade, and input played from a script.
class PlayerWorld {
public:
    static constexpr glm::vec2 kButton{100, 100};  // centre of the button, screen pixels
    // Clear of the button, which is 120 pixels wide and high and so covers 40 to 160 on both axes.
    static constexpr glm::vec2 kOpenGround{640, 360};

    struct Options {
        float speed = 5;
        float upgradeFactor = 1;  // the walking-speed upgrade's multiplier
        float maxSpeed = -1;
        float labXPosition = -1000;
        // Called once during construction, before the source is handed to the input system, so it
        // must enter the whole script there.
        std::function<void(platform::ScriptedInputSource&)> script = {};
        // Called on each player that BuildPlayer makes, after the body is assigned, so it can
        // override that too.
        std::function<void(CharacterMovement&)> motor = {};
        // Without the controller the motor takes its input from SetInput alone.
        bool controller = true;
        float frameTime = 1.0f / 60.0f;
    };

    explicit PlayerWorld(const Options& options)
        : engine(platform::Engine::Settings{.fixedFrameTime = options.frameTime}), options_(options) {
        // Clears layer changes left by an earlier test before anything here looks a layer up.
        platform::Layers::Reset();
        auto script = std::make_unique<platform::ScriptedInputSource>();
        if (options.script)
            options.script(*script);
        // Ownership moves to the input system; the local pointer is empty from here on.
        platform::InputSystem::Get().SetSource(std::move(script));
        BuildGround();
        BuildCamera();
        BuildInterface();
        BuildEconomy();
        // Uses the stored options and the scene, and comes after the economy, so the walking-speed
        // upgrade already exists when the player is made.
        player = BuildPlayer(glm::vec3(0, 1.0f, 0));
        game = &Build<GameManager>(Scene(), "Game", [&](GameManager& g) {
            g.labXPosition = options.labXPosition;
            g.indoorCam = &Scene().CreateObject("IndoorCam");
        });
    }
    ~PlayerWorld() {
        // The engine is a member and still alive in the destructor body, so it can quit in order
        // before its own destruction.
        engine.Quit();
        platform::Layers::Reset();
    }

    platform::Scene& Scene() { return engine.GetScene(); }
    void Frames(int count) { engine.StepFrames(count); }
    glm::vec3 Position() const { return player.root->GetTransform().Position(); }
    // The capsule's average velocity over some frames (physics steps of 0.02 s; a 1/60 s frame runs 0 to 1).
    glm::vec3 VelocityOver(int frames) {
        const glm::vec3 before = Position();
        const double start = Scene().GetClock().Time();
        Frames(frames);
        const double seconds = Scene().GetClock().Time() - start;
        return (Position() - before) / static_cast<float>(seconds);
    }

    // A box on the Default layer; ground and ramps.
    platform::BoxCollider& Box(const std::string& name, glm::vec3 position, glm::vec3 size,
                               glm::vec3 eulerDegrees = glm::vec3(0.0f)) {
        platform::SceneObject& object = Scene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(eulerDegrees);
        auto& box = object.AddComponent<platform::BoxCollider>();
        box.SetSize(size);
        return box;
    }

    // Can be called again for a further player; the result is only returned, and the player
    // member, which Position reads, still names the first one.
    PlayerParts BuildPlayer(glm::vec3 position) {
        PlayerParts parts;
        // Lives until the function returns, on the early path as well, so every component and
        // setting below falls within one build scope.
        platform::Scene::BuildScope build(Scene());
        parts.root = &Scene().CreateObject("Player");
        parts.root->GetTransform().SetPosition(position);
        parts.capsule = &parts.root->AddComponent<platform::CharacterController>();
        parts.capsule->SetRadius(0.4f);
        parts.capsule->SetHeight(1.8f);
        parts.root->AddComponent<InteractionActor>().actorType = InteractionActorType::Player;
        parts.body = &Scene().CreateObject("Body", &parts.root->GetTransform());
        parts.animator = &parts.body->AddComponent<platform::Animator>();
        parts.rope = &Scene().CreateObject("Rope", &parts.body->GetTransform());
        parts.fov = &Scene().CreateObject("FOV", &parts.root->GetTransform());
        parts.runFx = &Scene().CreateObject("RunFX", &parts.root->GetTransform());
        parts.movement = &parts.root->AddComponent<CharacterMovement>();
        parts.movement->character = parts.body;
        if (options_.motor)
            options_.motor(*parts.movement);
        // Leaves after the motor is complete: capsule, body, animator and the other objects are
        // filled in, and only the controller is missing.
        if (!options_.controller)
            return parts;
        parts.controller = &parts.root->AddComponent<PlayerController>();
        parts.controller->speed = options_.speed;
        parts.controller->maxSpeed = options_.maxSpeed;
        // Set here so that input moves the player at once, with no other code having to enable it.
        parts.controller->controllable = true;
        parts.controller->animator = parts.animator;
        parts.controller->character = parts.body;
        parts.controller->rope = {parts.rope};
        parts.controller->FOV = parts.fov;
        parts.controller->runFX = parts.runFx;
        return parts;
    }

    platform::Engine engine;
    PlayerParts player;
    GameManager* game = nullptr;
    TouchJoystick* joystick = nullptr;
    platform::Camera* camera = nullptr;
    IdleFramework::UpgradeController* walkingSpeed = nullptr;

private:
    // The box is 1 thick and centred at -0.5, so its top face lies at y = 0. It reaches from -100
    // to 100 along x and z.
    void BuildGround() { Box("Ground", glm::vec3(0, -0.5f, 0), glm::vec3(200, 1, 200)); }

    void BuildCamera() {
        camera = &Build<platform::Camera>(Scene(), "Camera");
        // Only the position is set; the camera keeps its initial rotation.
        camera->GetTransform().SetPosition(glm::vec3(0, 10, -10));
    }

    void BuildInterface() {
        Scene().CreateObject("EventSystem").AddComponent<platform::UiEventSystem>();
        platform::Canvas& canvas = platform::ui::CreateCanvas(Scene(), "Interface", {0, 0});
        platform::Image& button = platform::ui::CreateImage(canvas.GetTransform(), "Button", glm::vec4(1),
                                                            {0, 0}, kButton, {120, 120});
        // The index is looked up by name after the constructor's reset, so it comes from the fresh
        // layer table.
        button.GetSceneObject().SetLayer(platform::Layers::NameToLayer("UI"));
        joystick = &JoystickVisual::Build(canvas);
        joystick->smoothing = 0.1f;
    }

    void BuildEconomy() {
        using namespace IdleFramework;
        platform::Scene::BuildScope build(Scene());
        walkingSpeed = &Scene().CreateObject("WalkingSpeed").AddComponent<UpgradeController>();
        // Takes the id from the controller's own constant, so the two cannot drift apart.
        walkingSpeed->id = PlayerController::kWalkingSpeedUpgradeId;
        walkingSpeed->level = 0;
        auto& modifier =
            Scene().CreateObject("WalkingSpeedModifier").AddComponent<UpgradeModifierController>();
        modifier.id = "speed";
        modifier.upgrade = walkingSpeed;
        // With no increase per level the multiplier stays the same whatever the level: a factor of
        // 1.5 is 1.5 at level 0 and at level 3.
        modifier.baseModifier = options_.upgradeFactor;
        modifier.modifierIncrease = 0;
        // The link runs both ways: the modifier names its upgrade, and the upgrade lists its
        // modifier.
        walkingSpeed->modifiers = {&modifier};
        auto& idle = Scene().CreateObject("Idle").AddComponent<IdleManager>();
        idle.upgrades = {walkingSpeed};
    }

    // A copy, because BuildPlayer may run again long after the constructor's argument is gone.
    Options options_;
};

}  // namespace player_test
