#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class Scene;
class TextLabel;
}  // namespace platform

namespace app {

// Walks the player's character with the arrow keys or WASD ("Horizontal" and "Vertical"), turning it
// to face where it goes; the camera rig follows.
class KeyboardWalker : public platform::Component {
public:
    float speed = 5.0f;
    float turnDegreesPerSecond = 720.0f;
    platform::Ref<platform::SceneObject> cameraRig;
    glm::vec3 cameraOffset{0.0f, 11.0f, -9.5f};

    void Update() override;
};

// The on-screen counters: money and level of the economy, the frame's hint line.
class DemoHud : public platform::Component {
public:
    platform::Ref<platform::TextLabel> money;
    platform::Ref<platform::TextLabel> level;

    void Update() override;
};

// Gives the loaded demo island its look: sea and beach, shapes for every moving thing, a light and the
// counters on screen.
void DressDemoIsland(platform::Scene& scene);

// Gives the land its look (tiles, fog over locked ones, fences where walls block, pay spots, the door and
// the bridge) and makes the player's character walkable with the keyboard, followed by the camera.
void DressLand(platform::Scene& scene, platform::SceneObject& player);

}  // namespace app
