/*
 * Checks a camera component that keeps the horizontal view fixed by deriving the vertical field of
 * view and orthographic size from the screen's aspect. It recomputes on an engine step when the
 * aspect has changed, and at once when a setting is changed. The screen size is global, so the
 * fixture sets it first and resets it afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "ui/HorizontalCamera.h"

using namespace platform;

namespace {

class HorizontalCameraTest : public ::testing::Test {
protected:
    HorizontalCameraTest() { Screen::Set(540, 1080); }
    ~HorizontalCameraTest() override { Screen::Reset(); }

    HorizontalCamera& Make() {
        SceneObject& object = engine.GetScene().CreateObject("Camera");
        camera = &object.AddComponent<Camera>();
        return object.AddComponent<HorizontalCamera>();
    }

    Engine engine;
    Camera* camera = nullptr;
};

// Half the angle's tangent is divided by the aspect: 60 degrees at 0.5 gives 2 * atan(0.577 /
// 0.5), about 98.21.
float VerticalFov(float horizontalDegrees, float aspect) {
    return glm::degrees(2.0f * std::atan(std::tan(glm::radians(horizontalDegrees) / 2) / aspect));
}

TEST_F(HorizontalCameraTest, PortraitScreenWidensTheVerticalView) {
    HorizontalCamera& horizontal = Make();
    engine.Step();
    EXPECT_NEAR(camera->FieldOfView(), 98.21f, 0.01f);
    // The default size 5 divided by the aspect 0.5.
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 10);
    EXPECT_FLOAT_EQ(horizontal.LastAspect(), 0.5f);
}

TEST_F(HorizontalCameraTest, RecomputesOnlyWhenTheAspectOrASettingChanges) {
    HorizontalCamera& horizontal = Make();
    engine.Step();
    // Left alone while the aspect holds, so another writer's value survives.
    camera->SetFieldOfView(40);
    engine.Step();
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40);

    Screen::Set(1920, 1080);
    engine.Step();
    EXPECT_NEAR(camera->FieldOfView(), VerticalFov(60, 1920.0f / 1080), 1e-3f);
    EXPECT_NEAR(camera->OrthographicSize(), 5 * 1080.0f / 1920, 1e-4f);

    horizontal.SetFieldOfView(90);
    // Checked without a step, since the setters apply their value immediately.
    EXPECT_NEAR(camera->FieldOfView(), VerticalFov(90, 1920.0f / 1080), 1e-3f);
    horizontal.SetOrthographicSize(8);
    EXPECT_NEAR(camera->OrthographicSize(), 8 * 1080.0f / 1920, 1e-4f);
}

}  // namespace
