/*
 * Builds the demo scene in an engine with default settings, runs it for a second without opening a
 * window, and checks that the animator, the price label and the camera's projection still answer
 * from their data.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/TextLabel.h"
#include "support/gl/DemoScene.h"

using namespace platform;
using gl_test::BuildDemoScene;
using gl_test::DemoScene;

TEST(DemoScene, RunsHeadlessWithItsRenderingComponentsKeepingTheirData) {
    Engine engine;
    const DemoScene demo = BuildDemoScene(engine.GetScene());
    ASSERT_TRUE(demo.camera && demo.character && demo.priceLabel);
    EXPECT_EQ(Camera::Main(), demo.camera);
    // Set before the run: the state read below needs the steps in between.
    demo.character->GetComponent<Animator>()->SetFloat("WalkingSpeed", 2);
    engine.RunFor(1.0);
    EXPECT_EQ(demo.character->GetComponent<Animator>()->CurrentStateName(), "Walk");
    EXPECT_EQ(demo.priceLabel->GetComponent<TextLabel>()->Text(), "$ 250");
    // The label projects above the pay spot, inside the picture.
    const glm::vec3 label = demo.camera->WorldToScreenPoint(demo.priceLabel->GetTransform().Position());
    EXPECT_GT(label.x, 0);
    EXPECT_LT(label.x, 1280);
    EXPECT_GT(label.y, 360);
}
