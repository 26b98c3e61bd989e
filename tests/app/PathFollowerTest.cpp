#include <gtest/gtest.h>

#include "autoplay/PathFollower.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {

using namespace platform;

void AddBox(Scene& scene, glm::vec3 top, glm::vec3 size, int area) {
    SceneObject& box = scene.CreateObject("Box");
    box.GetTransform().SetPosition(top - glm::vec3(0, size.y / 2, 0));
    auto& source = box.AddComponent<NavMeshSource>();
    source.SetBox(glm::vec3(0.0f), size);
    source.SetArea(area);
}

}  // namespace

// The character is not fenced out of a creatures' pen, a raised floor of its own area beside the
// ground that no path leaves; a walk planned while it stands over one starts on the ground beside it.
TEST(PathFollower, AWalkFromOverAPenStartsOnTheGroundBesideIt) {
    Engine engine(Engine::Settings{.headless = true});
    Scene& scene = engine.GetScene();
    AddBox(scene, {0, 0, 0}, {20, 1, 20}, 0);
    constexpr int kPenArea = 5;
    AddBox(scene, {0, 0.5f, 11.2f}, {2.4f, 0.5f, 2.4f}, kPenArea);
    NavigationWorld::Get(engine).Bake();

    app::PathFollower path;
    const glm::vec3 overThePen(0, 0.08f, 10.6f);
    ASSERT_TRUE(path.Plan(overThePen, {6, 0, -6}, 1.5f));
    EXPECT_LT(app::GroundDistance(path.End(), {6, 0, -6}), 1.5f);
    // The first step leads off the pen's footprint onto the ground.
    const glm::vec2 heading = path.Heading(overThePen);
    EXPECT_LT(heading.y, 0.0f);
}
