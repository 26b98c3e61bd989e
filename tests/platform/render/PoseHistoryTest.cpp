/*
 * Checks that PoseHistory places drawn objects between the poses of the last two Capture calls,
 * according to the blend factor. A test captures, moves objects, captures again, sets the blend
 * and reads Blended for a transform. Objects without a usable earlier pose must appear at their
 * actual placement instead.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PoseHistory.h"
#include "platform/scene/SceneObject.h"

using namespace platform;

namespace {

// The fourth column of a column-major transform holds the translation.
glm::vec3 PositionOf(const glm::mat4& pose) {
    return glm::vec3(pose[3]);
}

class PoseHistoryTest : public ::testing::Test {
protected:
    Engine engine;
    PoseHistory poses;
    SceneObject& MakeDrawn(const char* name) {
        SceneObject& object = engine.GetScene().CreateObject(name);
        object.AddComponent<MeshRenderer>();
        return object;
    }
};

TEST_F(PoseHistoryTest, DrawsPartWayBetweenTheLastTwoSteps) {
    SceneObject& walker = MakeDrawn("Walker");
    poses.Capture(engine.GetScene());
    walker.GetTransform().SetPosition({1, 0, 0});
    walker.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    poses.Capture(engine.GetScene());

    poses.SetBlend(0.25f);
    const glm::mat4 quarter = poses.Blended(walker.GetTransform());
    EXPECT_NEAR(glm::distance(PositionOf(quarter), glm::vec3(0.25f, 0, 0)), 0.0f, 1e-5f);
    // A quarter of the quarter turn, and no shrinking on the way.
    const glm::vec3 forward = glm::normalize(glm::vec3(quarter[2]));
    // A turn by t about +Y takes +Z to (sin t, 0, cos t), so atan2(x, z) gives t back: 0.25 * 90 =
    // 22.5 degrees.
    EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), 22.5f, 1e-3f);
    // Mixing the matrices element by element would give this column as (0.75, 0, -0.25), about
    // 0.79 long, and the object would shrink while turning.
    EXPECT_NEAR(glm::length(glm::vec3(quarter[0])), 1.0f, 1e-5f);
    poses.SetBlend(1.0f);
    EXPECT_EQ(poses.Blended(walker.GetTransform()), walker.GetTransform().LocalToWorldMatrix());
}

TEST_F(PoseHistoryTest, JumpsAndNewcomersShowWhereTheyAre) {
    SceneObject& jumper = MakeDrawn("Jumper");
    poses.Capture(engine.GetScene());
    jumper.GetTransform().SetPosition({40, 0, 0});  // a respawn, not a walk
    SceneObject& newcomer = MakeDrawn("Newcomer");
    newcomer.GetTransform().SetPosition({2, 0, 0});
    poses.Capture(engine.GetScene());
    poses.SetBlend(0.5f);
    // Blending the jump would draw it at x = 20, halfway along a path it never took. The newcomer
    // has a single captured pose, so it has nothing to blend from.
    EXPECT_EQ(PositionOf(poses.Blended(jumper.GetTransform())), glm::vec3(40, 0, 0));
    EXPECT_EQ(PositionOf(poses.Blended(newcomer.GetTransform())), glm::vec3(2, 0, 0));
    // Moved after the last step and never captured: the live placement.
    SceneObject& unseen = engine.GetScene().CreateObject("Unseen");
    unseen.GetTransform().SetPosition({3, 0, 0});
    EXPECT_EQ(PositionOf(poses.Blended(unseen.GetTransform())), glm::vec3(3, 0, 0));
}

}  // namespace
