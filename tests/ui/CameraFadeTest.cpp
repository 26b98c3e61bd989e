/*
 * Checks the cover that fades the camera's view out and in. The fixture sets up a main camera, a
 * component to run the fade routines on and the shared fade object; the tests then step the engine
 * and read the opacity from the cover's canvas group. They go through GetCanvas each time, because
 * a changed setting replaces the cover object.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/CameraFade.h"

using namespace platform;

namespace {

// Runs the fades the way a scene script would: as routines of a component of its own.
struct FadeRunner : Component {};

class CameraFadeTest : public ::testing::Test {
protected:
    CameraFadeTest() {
        camera = &engine.GetScene().CreateObject("MainCamera").AddComponent<Camera>();
        // Away from the origin, so that a cover placed in world space instead of relative to the
        // camera would show up.
        camera->GetTransform().SetPosition({3, 4, 5});
        runner = &engine.GetScene().CreateObject("Runner").AddComponent<FadeRunner>();
        fade = CameraFade::Instance();
    }
    float CoverAlpha() { return fade->GetCanvas().GetComponent<CanvasGroup>()->Alpha(); }

    Engine engine;
    Camera* camera = nullptr;
    FadeRunner* runner = nullptr;
    CameraFade* fade = nullptr;
};

TEST_F(CameraFadeTest, CoverSitsInFrontOfTheMainCameraAboveAllOtherUi) {
    SceneObject& cover = fade->GetCanvas();
    EXPECT_FALSE(cover.ActiveSelf());
    EXPECT_EQ(cover.GetTransform().Parent(), &camera->GetTransform());
    EXPECT_EQ(cover.GetTransform().LocalPosition(), glm::vec3(0, 0, 1));
    const Canvas& canvas = *cover.GetComponent<Canvas>();
    EXPECT_EQ(canvas.SortingOrder(), 1000);
    EXPECT_EQ(canvas.RenderMode(), CanvasRenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(cover.GetComponent<RectTransform>()->SizeDelta(), glm::vec2(10, 10));
    // The image stays opaque; the group's alpha, 0 at first, is what makes the cover invisible.
    EXPECT_EQ(cover.GetComponent<Image>()->Color(), glm::vec4(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(CoverAlpha(), 0);
    EXPECT_EQ(&fade->GetCanvas(), &cover);
}

TEST_F(CameraFadeTest, NegativeDurationFadesOverTheDefaultAndTheViewStaysCovered) {
    runner->StartRoutine(fade->FadeOut(-1));
    EXPECT_TRUE(fade->GetCanvas().ActiveSelf());
    // The two waits bracket the default duration: still running after 0.25 s, complete by 0.35 s.
    engine.RunFor(0.25);
    EXPECT_GT(CoverAlpha(), 0.5f);
    EXPECT_LT(CoverAlpha(), 1);
    engine.RunFor(0.1);
    EXPECT_FLOAT_EQ(CoverAlpha(), 1);
    engine.RunFor(1);
    EXPECT_TRUE(fade->GetCanvas().ActiveSelf());
}

TEST_F(CameraFadeTest, FadeInUncoversOverItsDurationAndDeactivatesTheCover) {
    bool done = false;
    // Passes its inputs as parameters, because a coroutine lambda's captures live in the lambda
    // object and not in the coroutine's frame. Both are references, so they must outlive the
    // routine.
    auto fadeIn = [](CameraFade& fading, bool& finished) -> Routine {
        co_await fading.FadeIn(0.5f);
        finished = true;
    };
    runner->StartRoutine(fadeIn(*fade, done));
    // Starting the routine already covers the view, before the engine takes a step.
    EXPECT_FLOAT_EQ(CoverAlpha(), 1);
    engine.RunFor(0.4);
    EXPECT_FALSE(done);
    EXPECT_TRUE(fade->GetCanvas().ActiveSelf());
    engine.RunFor(0.2);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(CoverAlpha(), 0);
    EXPECT_FALSE(fade->GetCanvas().ActiveSelf());
}

TEST_F(CameraFadeTest, ChangedSettingsRebuildTheCover) {
    // Tracks the first cover without keeping it alive, so its removal can be checked at the end.
    Ref<SceneObject> first(fade->GetCanvas());
    // Setting the colour it already has keeps the existing cover.
    fade->SetFadeColor({0, 0, 0, 1});
    EXPECT_EQ(&fade->GetCanvas(), first.Get());

    fade->SetFadeColor({1, 1, 1, 1});
    SceneObject& second = fade->GetCanvas();
    EXPECT_NE(&second, first.Get());
    EXPECT_EQ(second.GetComponent<Image>()->Color(), glm::vec4(1));

    SceneObject& otherCamera = engine.GetScene().CreateObject("Other");
    fade->SetCameraTransform(&otherCamera.GetTransform());
    EXPECT_EQ(fade->GetCanvas().GetTransform().Parent(), &otherCamera.GetTransform());
    // The replaced cover is expected to be gone once a step has run.
    engine.Step();
    EXPECT_FALSE(first);
}

}  // namespace
