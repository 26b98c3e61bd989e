#include "demo/DemoVisuals.h"

#include <string>

#include "demo/DemoLand.h"
#include "demo/LandBuilder.h"
#include "foundation/Extensions.h"
#include "idle/IdleManager.h"
#include "land/TileController.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiFactory.h"

namespace app {

namespace {

using platform::PrimitiveType;

constexpr glm::vec4 kGrass{0.55f, 0.78f, 0.36f, 1};
constexpr glm::vec4 kSand{0.93f, 0.85f, 0.6f, 1};
constexpr glm::vec4 kSea{0.22f, 0.55f, 0.78f, 1};

platform::SceneObject& AddShape(platform::Scene& scene, platform::Transform* parent, const char* name,
                                PrimitiveType type, glm::vec3 position, glm::vec3 scale, glm::vec4 color) {
    platform::SceneObject& shape = scene.CreateObject(name, parent);
    shape.GetTransform().SetLocalPosition(position);
    shape.GetTransform().SetLocalScale(scale);
    shape.AddComponent<platform::MeshRenderer>(type, color);
    return shape;
}

// A shape under every object whose name starts with prefix, so the island's movers can be seen.
void DressAll(platform::Scene& scene, platform::Transform& island, const std::string& prefix,
              PrimitiveType type, glm::vec3 offset, glm::vec3 scale, glm::vec4 color) {
    for (platform::Transform* child : std::vector<platform::Transform*>(island.Children())) {
        if (child->Owner().Name().rfind(prefix, 0) != 0)
            continue;
        AddShape(scene, child, "Look", type, offset, scale, color)
            .GetComponent<platform::MeshRenderer>()
            ->SetBlobShadowRadius(0.5f * scale.x);
    }
}

void BuildSurroundings(platform::Scene& scene) {
    AddShape(scene, nullptr, "Sea", PrimitiveType::Plane, {0, -0.6f, 0}, {14, 1, 14}, kSea);
    AddShape(scene, nullptr, "Beach", PrimitiveType::Box, {0, -0.56f, 0}, {33, 1, 33}, kSand);
}

void DressPlayer(platform::Scene& scene, platform::SceneObject& player) {
    platform::SceneObject& rig = scene.CreateObject("Camera Rig");
    platform::SceneObject& cameraObject = scene.CreateObject("Main Camera", &rig.GetTransform());
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetLocalEulerAngles({50, 0, 0});
    cameraObject.AddComponent<platform::Camera>().SetFieldOfView(45);

    platform::Transform* body = player.GetTransform().Find("Body");
    if (!body)
        body = &scene.CreateObject("Body", &player.GetTransform()).GetTransform();
    AddShape(scene, body, "Figure", PrimitiveType::Capsule, {0, 0.9f, 0}, {0.7f, 0.9f, 0.7f},
             {1, 0.55f, 0.25f, 1})
        .GetComponent<platform::MeshRenderer>()
        ->SetBlobShadowRadius(0.6f);
    AddShape(scene, body, "Nose", PrimitiveType::Sphere, {0, 1.3f, 0.35f}, {0.3f, 0.22f, 0.3f},
             {0.2f, 0.2f, 0.25f, 1});
    player.AddComponent<platform::Animator>().SetBody(body);
    auto& walker = player.AddComponent<KeyboardWalker>();
    walker.cameraRig = rig;
    rig.GetTransform().SetPosition(player.GetTransform().Position() + walker.cameraOffset);
}

// Every tile: its ground while unlocked, fog while locked, a fence where its wall blocks, a pad under
// each pay spot with its price floating above.
void DressTiles(platform::Scene& scene) {
    std::vector<TileController*> tiles;
    scene.FindObjectsOfType(tiles, true);
    const float size = LandBuilder::kTileSize;
    for (TileController* tile : tiles) {
        platform::Transform& root = tile->GetTransform();
        if (platform::Transform* land = root.Find("Land"))
            AddShape(scene, land, "Ground", PrimitiveType::Box, {0, -0.5f, 0}, {size - 0.1f, 1, size - 0.1f},
                     kGrass);
        if (platform::Transform* fog = root.Find("Fog"))
            AddShape(scene, fog, "Cloud", PrimitiveType::Box, {0, -0.45f, 0},
                     {size - 0.1f, 0.9f, size - 0.1f}, {0.62f, 0.66f, 0.72f, 1});
        for (const char* name : {"Wall_N", "Wall_E", "Wall_S", "Wall_W"}) {
            platform::Transform* wall = root.Find(name);
            if (!wall)
                continue;
            const bool northSouth = name[5] == 'N' || name[5] == 'S';
            AddShape(scene, wall, "Fence", PrimitiveType::Box, {0, -0.2f, 0},
                     northSouth ? glm::vec3(size, 0.6f, 0.15f) : glm::vec3(0.15f, 0.6f, size),
                     {0.98f, 0.95f, 0.9f, 1});
        }
        if (platform::Transform* spot = root.Find("PaySpot")) {
            AddShape(scene, spot, "Pad", PrimitiveType::Cylinder, {0, 0.03f, 0}, {2.4f, 0.03f, 2.4f},
                     {1, 1, 1, 0.55f});
            if (platform::Transform* label = spot->Find("Cost/Label")) {
                label->SetLocalPosition({0, 1.6f, 0});
                if (auto* text = label->Owner().GetComponent<platform::TextLabel>()) {
                    text->SetFontSize(6);
                    text->SetBillboard(true);
                }
            }
        }
    }
}

void BuildHud(platform::Scene& scene) {
    platform::Canvas& canvas = platform::ui::CreateCanvas(scene, "HUD", {1280, 720});
    platform::Transform& root = canvas.GetTransform();
    auto& hud = canvas.GetSceneObject().AddComponent<DemoHud>();
    hud.money = &platform::ui::CreateText(root, "Money", "0", 44, {0, 1}, {150, -50}, {260, 60});
    hud.level = &platform::ui::CreateText(root, "Level", "Level 0", 30, {1, 1}, {-130, -50}, {220, 50});
    platform::ui::CreateText(root, "Hint", "WASD or arrow keys to walk   F3 statistics   F12 screenshot", 22,
                             {0.5f, 0}, {0, 30}, {900, 40});
}

}  // namespace

void KeyboardWalker::Update() {
    const glm::vec3 input(platform::Input::GetAxisRaw("Horizontal"), 0,
                          platform::Input::GetAxisRaw("Vertical"));
    const float amount = glm::length(input);
    platform::Transform& transform = GetTransform();
    glm::vec3 velocity(0.0f);
    // A scripted walk (the demo's opening) keeps the character until the player takes over.
    const auto* script = GetComponent<ScriptedWalk>();
    if (amount <= 0.01f && script && script->next < script->waypoints.size()) {
        if (platform::SceneObject* rig = cameraRig.Get())
            rig->GetTransform().SetPosition(transform.Position() + cameraOffset);
        return;
    }
    if (amount > 0.01f) {
        velocity = input / amount * speed;
        const glm::quat facing = platform::LookRotation(velocity);
        const float turn = glm::radians(turnDegreesPerSecond) * platform::Time::deltaTime();
        const float angle = glm::angle(transform.Rotation() * glm::inverse(facing));
        transform.SetRotation(angle <= turn ? facing
                                            : glm::slerp(transform.Rotation(), facing, turn / angle));
    }
    // Gravity keeps the character on the ground; the mover slides it along walls.
    const glm::vec3 fall(0, -9.81f * 0.2f, 0);
    if (auto* mover = GetComponent<platform::CharacterController>())
        mover->Move((velocity + fall) * platform::Time::deltaTime());
    if (auto* animator = GetComponent<platform::Animator>())
        animator->SetFloat("WalkingSpeed", amount > 0.01f ? speed : 0.0f);
    if (platform::SceneObject* rig = cameraRig.Get())
        rig->GetTransform().SetPosition(transform.Position() + cameraOffset);
}

void DemoHud::Update() {
    const IdleFramework::IdleManager* manager = GetScene().FindObjectOfType<IdleFramework::IdleManager>(true);
    if (!manager)
        return;
    if (platform::TextLabel* label = money.Get())
        label->SetText("$ " + IdleFramework::Extensions::FormatCoins(manager->CurrentMoney()));
    if (platform::TextLabel* label = level.Get())
        label->SetText("Level " + std::to_string(std::max(manager->CurrentLevel(), 0)));
}

void DressDemoIsland(platform::Scene& scene) {
    platform::SceneObject* island = scene.Find("Island");
    if (!island)
        return;
    platform::Transform& land = island->GetTransform();
    platform::SceneObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({55, -35, 0});
    sun.AddComponent<platform::Light>();
    BuildSurroundings(scene);
    DressAll(scene, land, "Orbiter_", PrimitiveType::Sphere, {0, 0.5f, 0}, glm::vec3(0.7f),
             {0.9f, 0.4f, 0.7f, 1});
    DressAll(scene, land, "Wanderer_", PrimitiveType::Capsule, {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f},
             {0.95f, 0.85f, 0.3f, 1});
    DressAll(scene, land, "Buoy_", PrimitiveType::Cylinder, {0, 0.3f, 0}, {0.6f, 0.3f, 0.6f},
             {0.95f, 0.45f, 0.2f, 1});
    DressAll(scene, land, "Rock_", PrimitiveType::Box, {0, 0.5f, 0}, {2, 1, 2}, {0.55f, 0.55f, 0.6f, 1});
    DressAll(scene, land, "Lighthouse", PrimitiveType::Cylinder, {0, 1.5f, 0}, {1, 1.5f, 1},
             {0.95f, 0.95f, 0.95f, 1});
    DressAll(scene, land, "Windmill", PrimitiveType::Cylinder, {0, 1.5f, 0}, {1.2f, 1.5f, 1.2f},
             {0.8f, 0.6f, 0.45f, 1});
    if (platform::SceneObject* sails = scene.Find("Island/Windmill/Sails")) {
        AddShape(scene, &sails->GetTransform(), "Blade", PrimitiveType::Box, {0, 0, -0.7f}, {0.3f, 4, 0.1f},
                 {0.97f, 0.97f, 0.97f, 1});
        AddShape(scene, &sails->GetTransform(), "Blade", PrimitiveType::Box, {0, 0, -0.7f}, {4, 0.3f, 0.1f},
                 {0.97f, 0.97f, 0.97f, 1});
    }
    BuildHud(scene);
}

void DressLand(platform::Scene& scene, platform::SceneObject& player) {
    DressTiles(scene);
    if (platform::SceneObject* door = scene.Find("Door")) {
        AddShape(scene, &door->GetTransform(), "Post", PrimitiveType::Box, {0, 1.2f, -1.4f},
                 {0.3f, 2.4f, 0.3f}, {0.55f, 0.36f, 0.2f, 1});
        AddShape(scene, &door->GetTransform(), "Post", PrimitiveType::Box, {0, 1.2f, 1.4f},
                 {0.3f, 2.4f, 0.3f}, {0.55f, 0.36f, 0.2f, 1});
        AddShape(scene, &door->GetTransform(), "Lintel", PrimitiveType::Box, {0, 2.4f, 0}, {0.3f, 0.3f, 3.1f},
                 {0.55f, 0.36f, 0.2f, 1});
    }
    DressPlayer(scene, player);
}

}  // namespace app
