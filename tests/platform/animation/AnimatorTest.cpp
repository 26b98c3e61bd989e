/*
 * Drives an Animator through its parameters and checks both the state it reports and the height of
 * the child named Body. The walking speed selects Idle or Walk, Play forces Hatch for a while, and
 * disabling the animator puts the body back at rest.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"

using namespace platform;

TEST(Animator, ParametersDriveTheStateAndTheBodyMotion) {
    Engine engine;
    SceneObject& character = engine.GetScene().CreateObject("Character");
    SceneObject& body = engine.GetScene().CreateObject("Body", &character.GetTransform());
    body.GetTransform().SetLocalPosition({0, 1, 0});
    Animator& animator = character.AddComponent<Animator>();
    animator.SetInteger("animation", 2);
    animator.SetBool("isHunting", true);
    EXPECT_EQ(animator.GetInteger("animation"), 2);
    EXPECT_TRUE(animator.GetBool("isHunting"));
    EXPECT_EQ(animator.GetFloat("missing"), 0.0f);
    EXPECT_FALSE(animator.HasParameter("missing"));

    engine.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_NEAR(body.GetTransform().LocalPosition().y, 1.0f, 0.05f);

    animator.SetFloat("WalkingSpeed", 3.0f);
    // Both start on the wrong side of the rest height of 1, so the first frame replaces them.
    float highest = 0, lowest = 10;
    for (int frame = 0; frame < 60; ++frame) {
        engine.Step();
        highest = std::max(highest, body.GetTransform().LocalPosition().y);
        lowest = std::min(lowest, body.GetTransform().LocalPosition().y);
    }
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
    EXPECT_GT(highest - lowest, 0.05f) << "the body bobs while walking";

    animator.Play("Hatch", 0, 0.5f);
    engine.RunFor(0.25);
    EXPECT_TRUE(animator.IsInState("Hatch"));
    // WalkingSpeed is still 3, so the end of Hatch leads back to Walk, not Idle; 0.75 seconds have
    // then passed since Play.
    engine.RunFor(0.5);
    EXPECT_EQ(animator.CurrentStateName(), "Walk");

    animator.SetFloat("WalkingSpeed", 0.0f);
    engine.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    animator.SetEnabled(false);
    EXPECT_EQ(body.GetTransform().LocalPosition(), glm::vec3(0, 1, 0))
        << "a stopped controller leaves the body at rest";
    EXPECT_EQ(animator.CurrentStateName(3), "");
}
