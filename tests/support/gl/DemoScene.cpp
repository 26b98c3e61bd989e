/*
 * Fills a scene with a fixed arrangement for rendering tests: camera, sun, coloured primitives, a
 * character, particles, a world-space label and bar, and a screen overlay. Positions, colours and
 * texts are constants, so each call lays out the same picture. The result carries pointers to the
 * camera, the character and the price label, which live in the scene passed in.
 */
#include "support/gl/DemoScene.h"

#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Icon.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiFactory.h"

namespace gl_test {

using namespace platform;

namespace {

// Position and scale are relative to parent, or to the world when there is none. The object is
// returned so that callers can adjust its renderer or hang children on it.
SceneObject& AddPrimitive(Scene& scene, const char* name, PrimitiveType type, glm::vec3 position,
                          glm::vec3 scale, glm::vec4 color, Transform* parent = nullptr) {
    SceneObject& object = scene.CreateObject(name, parent);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(scale);
    object.AddComponent<MeshRenderer>(type, color);
    return object;
}

}  // namespace

// Adds to whatever the scene already holds and clears nothing, so a second call on the same scene
// would double every object.
DemoScene BuildDemoScene(Scene& scene) {
    DemoScene demo;
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    // From 11 up, a 50 degree downward pitch meets the ground 11 / tan 50 = 9.2 further along z,
    // at about z = -0.3, which puts the character near the middle of the view.
    cameraObject.GetTransform().SetPosition({0, 11, -9.5f});
    cameraObject.GetTransform().SetEulerAngles({50, 0, 0});
    demo.camera = &cameraObject.AddComponent<Camera>();
    demo.camera->SetFieldOfView(45);

    SceneObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({55, -35, 0});
    sun.AddComponent<Light>();

    // The layers' tops are stepped so they don't flicker against each other: island at 0, sand at
    // -0.27 + 0.25 = -0.02, sea at -0.3. The sand is one unit larger than the island both ways,
    // which shows as a beach half a unit wide.
    AddPrimitive(scene, "Sea", PrimitiveType::Plane, {0, -0.3f, 0}, {12, 1, 12}, {0.22f, 0.55f, 0.78f, 1});
    AddPrimitive(scene, "Island", PrimitiveType::Box, {0, -0.25f, 1}, {14, 0.5f, 12},
                 {0.55f, 0.78f, 0.36f, 1});
    AddPrimitive(scene, "Sand", PrimitiveType::Box, {0, -0.27f, 1}, {15, 0.5f, 13}, {0.93f, 0.85f, 0.6f, 1});
    AddPrimitive(scene, "Pen", PrimitiveType::Box, {-4, 0.25f, 3}, {3, 0.5f, 3}, {0.85f, 0.35f, 0.3f, 1});
    AddPrimitive(scene, "Crate", PrimitiveType::Box, {4, 0.5f, 3.5f}, {1, 1, 1}, {0.95f, 0.75f, 0.2f, 1});
    AddPrimitive(scene, "Station", PrimitiveType::Cylinder, {3.5f, 0.25f, -1}, {2.5f, 0.25f, 2.5f},
                 {0.4f, 0.45f, 0.9f, 1});
    AddPrimitive(scene, "Tree trunk", PrimitiveType::Cylinder, {-5.5f, 0.6f, -2}, {0.4f, 0.6f, 0.4f},
                 {0.5f, 0.33f, 0.2f, 1});
    AddPrimitive(scene, "Tree top", PrimitiveType::Cone, {-5.5f, 1.1f, -2}, {1.5f, 1.9f, 1.5f},
                 {0.2f, 0.55f, 0.3f, 1});
    AddPrimitive(scene, "Ball", PrimitiveType::Sphere, {-1.5f, 0.4f, 5}, glm::vec3(0.8f),
                 {0.9f, 0.4f, 0.7f, 1})
        .GetComponent<MeshRenderer>()
        ->SetBlobShadowRadius(0.5f);
    // Centred at 0.02 and 0.05 high, the spot rises only 0.045 above the island. Its alpha of 0.6
    // brings a translucent surface into the picture.
    SceneObject& spot = AddPrimitive(scene, "Pay spot", PrimitiveType::Box, {0, 0.02f, 4.5f},
                                     {1.6f, 0.05f, 1.6f}, {1, 1, 1, 0.6f});

    // The character: a capsule body that the animator bobs, and a nose to show where it looks.
    SceneObject& character = scene.CreateObject("Player");
    character.GetTransform().SetPosition({0, 0, 0});
    // A yaw of 200 turns the forward z axis mostly backwards (cos 200 is about -0.94), so the nose
    // points towards the camera.
    character.GetTransform().SetEulerAngles({0, 200, 0});
    SceneObject& body = AddPrimitive(scene, "Body", PrimitiveType::Capsule, {0, 0.75f, 0},
                                     {0.7f, 0.75f, 0.7f}, {1, 0.55f, 0.25f, 1}, &character.GetTransform());
    body.GetComponent<MeshRenderer>()->SetBlobShadowRadius(0.6f);
    // As a child of the body, the nose follows its bobbing and takes on its scale: 0.45 up becomes
    // 0.45 * 0.75 = 0.34 above the body's centre.
    AddPrimitive(scene, "Nose", PrimitiveType::Sphere, {0, 0.45f, 0.5f}, {0.35f, 0.25f, 0.35f},
                 {0.2f, 0.2f, 0.25f, 1}, &body.GetTransform());
    character.AddComponent<Animator>();
    demo.character = &character;

    SceneObject& sparkle = scene.CreateObject("Sparkle");
    sparkle.GetTransform().SetPosition({3.5f, 0.6f, -1});
    ParticleSettings settings;
    // Looping with no burst gives a steady stream: 25 a second living 1.2 seconds keeps about 30
    // particles in the air.
    settings.loop = true;
    settings.burstCount = 0;
    settings.ratePerSecond = 25;
    settings.lifetime = 1.2f;
    settings.speed = 2.0f;
    settings.size = 0.18f;
    settings.gravity = 1.0f;
    settings.spreadDegrees = 25;
    sparkle.AddComponent<ParticleEffect>(settings, glm::vec4(1.0f, 0.95f, 0.4f, 1.0f));

    SceneObject& label = scene.CreateObject("Price");
    label.GetTransform().SetPosition(spot.GetTransform().Position() + glm::vec3(0, 1.0f, 0));
    label.AddComponent<TextLabel>("$ 250", 6.0f);
    demo.priceLabel = &label;

    // At 0.01 world units per canvas unit, 120 by 18 becomes a bar 1.2 wide and 0.18 high, hung
    // above the station.
    Canvas& barCanvas = ui::CreateWorldCanvas(scene, "Bar", {120, 18}, 0.01f);
    barCanvas.GetTransform().SetPosition({3.5f, 1.9f, -1});
    barCanvas.SetBillboard(true);
    ui::CreateSlider(barCanvas.GetTransform(), "Progress", {0.1f, 0.1f, 0.1f, 0.8f}, {0.3f, 0.9f, 0.4f, 1},
                     {0.5f, 0.5f}, {0, 0}, {120, 18})
        .SetValue(0.65f);

    scene.CreateObject("EventSystem").AddComponent<UiEventSystem>();
    Canvas& canvas = ui::CreateCanvas(scene, "Overlay", {1920, 1080}, 0);
    Transform& root = canvas.GetTransform();
    // Offsets run from the anchored corner with y upwards: 30, -30 insets the panel from the top
    // left, and the button's -30, 30 does the same from the bottom right.
    Image& panel = ui::CreateImage(root, "Money panel", {0, 0, 0, 0.45f}, {0, 1}, {30, -30}, {360, 100});
    // The white tint leaves the icon's own colours unchanged. The coin spans 10 to 90 across the
    // panel, so the text beginning at 105 clears it.
    Image& coin =
        ui::CreateImage(panel.GetTransform(), "Coin", glm::vec4(1.0f), {0, 0.5f}, {10, 0}, {80, 80});
    coin.SetTexture(MakeIcon(IconShape::Circle, {0.98f, 0.78f, 0.15f, 1}, "$"));
    TextLabel& money =
        ui::CreateText(panel.GetTransform(), "Money", "1,250", 56, {0, 0.5f}, {105, 0}, {240, 80});
    money.SetAlignment(TextAlignment::Left);
    ui::CreateButton(root, "Upgrade", "UPGRADE", {0.2f, 0.6f, 0.95f, 1}, {1, 0}, {-30, 30}, {300, 100});
    return demo;
}

}  // namespace gl_test
