/*
 * Checks the camera's mapping between world and screen, the choice of the main camera, the result
 * of a windowed run without a display, and the conversion of window points to pixels. The camera
 * tests build their cameras through MakeCamera in an engine of their own. The last two tests
 * change state outside the engine, environment variables and Screen, and need no camera.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/window/WindowedRun.h"

using namespace platform;

namespace {

Camera& MakeCamera(Engine& engine, glm::vec3 position, glm::vec3 euler, int priority = 0) {
    SceneObject& object = engine.GetScene().CreateObject("Camera");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(euler);
    Camera& camera = object.AddComponent<Camera>();
    camera.SetPriority(priority);
    return camera;
}

}  // namespace

TEST(Camera, ProjectionFollowsTheAxesAndRoundTripsThroughTheScreenRay) {
    Engine engine;
    const glm::vec2 screen(1280, 720);
    for (Projection projection : {Projection::Perspective, Projection::Orthographic}) {
        Camera& camera = MakeCamera(engine, {2, 10, -8}, {50, 15, 0});
        camera.SetProjection(projection);
        const Transform& t = camera.GetTransform();
        // A point 12 units straight ahead must land on the middle of the screen, (640, 360), with
        // its distance along the view axis as z.
        const glm::vec3 ahead = t.Position() + t.Forward() * 12.0f;

        const glm::vec3 center = camera.WorldToScreenPoint(ahead, screen);
        EXPECT_NEAR(center.x, 640, 0.01);
        EXPECT_NEAR(center.y, 360, 0.01);
        EXPECT_NEAR(center.z, 12, 1e-3);
        // +X of the camera is right on screen, +Y up.
        EXPECT_GT(camera.WorldToScreenPoint(ahead + t.Right(), screen).x, 640);
        EXPECT_GT(camera.WorldToScreenPoint(ahead + t.Up(), screen).y, 360);

        for (glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(-3, 1, 5), glm::vec3(4, -2, 9)}) {
            const glm::vec3 point = camera.WorldToScreenPoint(world, screen);
            const Ray ray = camera.ScreenPointToRay(glm::vec2(point), screen);
            // Projects the world point onto the ray, taking the direction as unit length. What
            // remains is the point's distance from the ray, about zero if the ray passes through
            // it.
            const float along = glm::dot(world - ray.origin, ray.direction);
            EXPECT_LT(glm::length(ray.GetPoint(along) - world), 1e-3f)
                << "projection " << static_cast<int>(projection);
            // Uses the z from WorldToScreenPoint as depth, so the pixel leads back to one point
            // and not to a whole ray.
            EXPECT_LT(glm::length(camera.ScreenToWorldPoint(point, screen) - world), 1e-3f);
        }
        engine.GetScene().Destroy(camera.GetSceneObject());
        engine.Step();
    }
}

TEST(Camera, MainIsTheHighestPriorityThenTheNewestActive) {
    Engine engine;
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera(engine, {}, {});
    Camera& second = MakeCamera(engine, {}, {});
    EXPECT_EQ(Camera::Main(), &second);
    // At equal priority the newer camera wins, but an inactive one does not count, so the older
    // takes over until the newer is active again.
    second.GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &first);
    second.GetSceneObject().SetActive(true);
    EXPECT_EQ(Camera::Main(), &second);
    first.SetPriority(1);
    EXPECT_EQ(Camera::Main(), &first);
    engine.GetScene().Destroy(first.GetSceneObject());
    engine.Step();
    EXPECT_EQ(Camera::Main(), &second);
}

TEST(WindowedRun, WithoutADisplaySaysSoInsteadOfFailing) {
    const char* display = std::getenv("DISPLAY");
    // Copied before unsetenv, since the pointer from getenv may not stay valid. Afterwards display
    // just tells whether there was a value to restore.
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    Engine engine(Engine::Settings{.headless = false});
    const WindowRunResult result = RunWindowed(engine, {});
    if (display)
        setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(result.status, WindowRunStatus::NoDisplay);
    EXPECT_FALSE(result.message.empty());
    EXPECT_FALSE(engine.HasQuit());
}

TEST(Screen, WindowPointsBecomeBottomLeftPixels) {
    Screen::Set(2560, 1440, 2.0f);
    // Scaled by 2, the point becomes (20, 40) from the top left; measured from the bottom, y is
    // 1440 - 40 = 1400.
    EXPECT_EQ(Screen::FromWindowPoint({10, 20}), glm::vec2(20, 1400));
    Screen::Reset();
    EXPECT_EQ(Screen::Size(), glm::vec2(1280, 720));
}
