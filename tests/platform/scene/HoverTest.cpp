/*
 * Drives a Hover component for 90 frames while its parent turns under it. After each step the
 * marker's local height is sampled for its extremes, and its world rotation is compared with the
 * one it started with.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "platform/assets/BuiltinComponents.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

using namespace platform;

// A marker hung on a turning target bobs about where it was placed and keeps the facing it was given.
TEST(Hover, BobsAboutItsPlaceAndHoldsItsWorldRotationWhileItsParentTurns) {
    Engine engine;
    SceneObject& target = engine.GetScene().CreateObject("Target");
    SceneObject& marker = engine.GetScene().CreateObject("Marker", &target.GetTransform());
    marker.GetTransform().SetLocalPosition({0, 2, 0});
    const glm::quat leaning = glm::angleAxis(glm::radians(55.0f), glm::vec3(1, 0, 0));
    marker.GetTransform().SetLocalRotation(leaning);
    Hover& hover = marker.AddComponent<Hover>();
    hover.height = 0.3f;
    hover.cyclesPerSecond = 1.0f;
    engine.Step();

    float highest = 0, lowest = 10;
    // 90 frames of 1/60 s make 1.5 cycles at one per second, enough to pass both the top and the
    // bottom. The parent has turned 356 degrees by the last frame.
    for (int frame = 0; frame < 90; ++frame) {
        target.GetTransform().SetRotation(glm::angleAxis(glm::radians(4.0f * frame), glm::vec3(0, 1, 0)));
        engine.Step();
        const float y = marker.GetTransform().LocalPosition().y;
        highest = std::max(highest, y);
        lowest = std::min(lowest, y);
        // The absolute value is needed because a quaternion and its negative are the same
        // rotation.
        EXPECT_GT(std::abs(glm::dot(marker.GetTransform().Rotation(), leaning)), 0.9999f) << frame;
    }
    // The marker rests at 2 and swings 0.3 either way.
    EXPECT_NEAR(highest, 2.3f, 0.02f);
    EXPECT_NEAR(lowest, 1.7f, 0.02f);
}
