/*
 * Rays and overlap volumes are sent into small scenes, and the tests check which colliders they
 * report, in what order and at what distance. A layer mask and a choice about triggers filter the
 * results; where a call names no choice, a global setting decides. Queries see the physics world's
 * own copy of the poses, so a moved object is found in its new place only after a step or an
 * explicit synchronisation.
 */
#include <glm/gtc/quaternion.hpp>

#include "support/platform/physics/PhysicsFixture.h"

namespace physics_test {

// A ray along +X meets, in order: a trigger at x = 2, a wall on layer 8 at x = 5, a wall on the
// default layer at x = 8.
class RaycastTest : public PhysicsTest {
protected:
    RaycastTest() {
        // The last argument makes the box a trigger. It stands nearest to the origin, so it hides
        // the walls from a ray that accepts triggers.
        trigger = &Box("Trigger", {2, 0, 0}, {1, 4, 4}, true);
        tileWall = &Box("TileWall", {5, 0, 0}, {1, 4, 4});
        tileWall->GetSceneObject().SetLayer(8);
        wall = &Box("Wall", {8, 0, 0}, {1, 4, 4});
    }
    Collider* trigger;
    Collider* tileWall;
    Collider* wall;
};

TEST_F(RaycastTest, FirstHitHonoursMaskTriggersAndDistance) {
    struct Case {
        const char* name;
        int mask;
        QueryTriggerInteraction triggers;
        float maxDistance;
        const char* expected;  // null: no hit
        float distance;
    };
    // The boxes are one unit thick, so the ray meets each of them 0.5 before its centre: at 1.5,
    // 4.5 and 7.5. The limit of 4 in the short case ends just before the first wall.
    const Case cases[] = {
        {"trigger collides", Physics::kAllLayers, QueryTriggerInteraction::Collide, 100, "Trigger", 1.5f},
        {"global default hits triggers", Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, 100,
         "Trigger", 1.5f},
        {"triggers ignored", Physics::kAllLayers, QueryTriggerInteraction::Ignore, 100, "TileWall", 4.5f},
        {"tile layer masked out", ~(1 << 8), QueryTriggerInteraction::Ignore, 100, "Wall", 7.5f},
        {"only tile layer", 1 << 8, QueryTriggerInteraction::Collide, 100, "TileWall", 4.5f},
        {"too short", Physics::kAllLayers, QueryTriggerInteraction::Ignore, 4.0f, nullptr, 0},
        {"nothing on mask", 1 << 12, QueryTriggerInteraction::Collide, 100, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // The direction has length 2, yet the distances expected are in world units, so its length
        // must not scale the result.
        const bool found = Physics::Raycast({0, 0, 0}, {2, 0, 0}, c.maxDistance, c.mask, c.triggers, hit);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found)
            continue;
        EXPECT_EQ(hit.collider->GetSceneObject().Name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray starts at the origin and runs along X, so the point's x equals the distance.
        EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
        // The normal faces against the ray.
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    }
}

TEST_F(RaycastTest, QueriesSeeMovesAfterAStepOrSync) {
    // At z = 20 the walls, four units wide, are well clear of the ray.
    wall->GetTransform().SetPosition({8, 0, 20});
    tileWall->GetTransform().SetPosition({5, 0, 20});
    // The walls have moved, but the physics world still has them in their old places, so the ray
    // hits.
    EXPECT_TRUE(
        Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100, Physics::kAllLayers, QueryTriggerInteraction::Ignore));
    Physics::SyncTransforms();
    EXPECT_FALSE(
        Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100, Physics::kAllLayers, QueryTriggerInteraction::Ignore));
    // With queries told to skip triggers, the default ray now finds nothing at all.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    // The setting is global. Turning it back also shows that the trigger was on the ray all along
    // and was only skipped.
    Physics::SetQueriesHitTriggers(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
}

TEST_F(PhysicsTest, OverlapsFillTheCallersBufferWithMaskAndTriggerChoice) {
    Sphere("Near", {1, 0, 0}, 0.5f);
    Sphere("Far", {10, 0, 0}, 0.5f);
    Box("Zone", {0, 0, 1}, {1, 1, 1}, true);
    Sphere("Tile", {-1, 0, 0}, 0.5f).GetSceneObject().SetLayer(8);

    // Reads only the first count entries. The buffer is used again for one query after another, so
    // what lies beyond may be left from an earlier one.
    auto names = [](Collider** buffer, int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i)
            out.push_back(buffer[i]->GetSceneObject().Name());
        return out;
    };
    Collider* buffer[8] = {};
    int count = Physics::OverlapSphereNonAlloc({0, 0, 0}, 1.0f, buffer, 8);
    // The order is compared too: it is the order in which the shapes were created, without the one
    // out of reach.
    EXPECT_EQ(names(buffer, count), (std::vector<std::string>{"Near", "Zone", "Tile"}));
    count = Physics::OverlapSphereNonAlloc({0, 0, 0}, 1.0f, buffer, 8, Physics::kAllLayers,
                                           QueryTriggerInteraction::Ignore);
    EXPECT_EQ(names(buffer, count), (std::vector<std::string>{"Near", "Tile"}));
    count = Physics::OverlapSphereNonAlloc({0, 0, 0}, 1.0f, buffer, 8, 1 << 8);
    EXPECT_EQ(names(buffer, count), (std::vector<std::string>{"Tile"}));
    // With room for one, the result is the number written, not the number of shapes that overlap.
    count = Physics::OverlapSphereNonAlloc({0, 0, 0}, 1.0f, buffer, 1);
    EXPECT_EQ(names(buffer, count), (std::vector<std::string>{"Near"}));
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 1.0f, buffer, 0), 0);
    const std::vector<Collider*> far = Physics::OverlapSphere({10, 0, 0}, 2.0f);
    // The cast is needed only because the helper takes a pointer to non-const; it does not write
    // through it.
    EXPECT_EQ(names(const_cast<Collider**>(far.data()), static_cast<int>(far.size())),
              std::vector<std::string>{"Far"});
}

TEST_F(PhysicsTest, OverlapBoxIsOriented) {
    // A long thin probe along X reaches a sphere at (0, 0, 2) only when turned by 90 degrees.
    Sphere("Target", {0, 0, 2}, 0.3f);
    Collider* buffer[2] = {};
    // Half extents: the probe reaches 2.5 along X but only 0.2 along Z, while the sphere begins at
    // z = 1.7.
    const glm::vec3 half(2.5f, 0.2f, 0.2f);
    // The quaternion takes w first, so this one means no rotation.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, half, glm::quat(1, 0, 0, 0), buffer, 2), 0);
    // A quarter turn about Y lays the long side along Z, where its reach of 2.5 takes in the
    // sphere.
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    ASSERT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, half, turned, buffer, 2), 1);
    EXPECT_EQ(buffer[0]->GetSceneObject().Name(), "Target");
}

TEST_F(PhysicsTest, ScaleAppliesToShapes) {
    BoxCollider& box = Box("Box", {0, 0, 0}, {1, 1, 1});
    box.GetTransform().SetLocalScale({4, 1, 1});
    // The centre is in the object's local units, so the scale stretches this offset as well as the
    // size.
    box.SetCenter({0.5f, 0, 0});
    StepPhysics();
    RaycastHit hit;
    // Coming from +X, the ray meets the far face, where the scaled offset and the scaled half size
    // add up.
    ASSERT_TRUE(Physics::Raycast({10, 0, 0}, {-1, 0, 0}, 100, Physics::kAllLayers,
                                 QueryTriggerInteraction::Ignore, hit));
    EXPECT_NEAR(hit.point.x, 4.0f, 1e-3f);  // centre 0.5 × 4 = 2, half size 0.5 × 4 = 2
}

}  // namespace physics_test
