#pragma once

namespace platform {
class Camera;
class Scene;
class SceneObject;
}  // namespace platform

// Fixtures of the GL tests.
namespace gl_test {

using platform::Camera;
using platform::Scene;
using platform::SceneObject;

struct DemoScene {
    Camera* camera = nullptr;
    SceneObject* character = nullptr;  // a capsule with an Animator whose "WalkingSpeed" makes it walk
    SceneObject* priceLabel = nullptr;
};

// A small island to look at: ground, coloured boxes and primitives, a capsule character with a blob
// shadow and an idle sway, a light, a camera looking down at 50 degrees, a price label and a progress bar
// in the world, a looping sparkle, and a screen overlay with an icon, a money text and a button.
DemoScene BuildDemoScene(Scene& scene);

}  // namespace gl_test
