/*
 * A character controller is walked against floors, walls, ramps, steps and triggers, and the tests
 * check where it ends, what it reports touching and whether it is grounded. The fixture sets it on
 * the floor before each test, and it then moves only through explicit Move calls. Scenery that is
 * turned or added between walks is synchronised first, and the cases of a loop remove it and put
 * the player back before the next one.
 */
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "support/platform/physics/PhysicsFixture.h"

namespace physics_test {

// Adds one name for each callback, in the order of the contacts. The list grows over all moves, so
// a test interested in a single move clears it first.
struct HitLog : Component {
    std::vector<std::string> touched;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        touched.push_back(hit.collider->GetSceneObject().Name());
    }
};

// A 1 × 2 capsule (radius 0.5) standing on a floor whose top is at y = 0.
class MoverTest : public PhysicsTest {
protected:
    MoverTest() {
        Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        // At y = 1.2 the capsule's lower end is 0.2 above the floor, so it does not start in
        // contact.
        SceneObject& player = Object("Player", {0, 1.2f, 0});
        mover = &player.AddComponent<CharacterController>();
        hits = &player.AddComponent<HitLog>();
        Settle();
    }

    void Settle() {
        // Asks for one unit down in total, more than the gap, so the floor is what ends the fall.
        for (int i = 0; i < 5; ++i)
            mover->Move({0, -0.2f, 0});
    }
    // Walks in steps of 0.1 (with a little gravity, as a motor would) and returns the final position.
    glm::vec3 Walk(glm::vec3 direction, float distance) {
        // The direction must not be zero, since it is normalised; a diagonal one gives about 0.07
        // on each axis. The downward part keeps the capsule on the ground between steps.
        const glm::vec3 step = glm::normalize(direction) * 0.1f + glm::vec3(0, -0.05f, 0);
        // Counts the distance asked for, not the distance covered, so a blocked walk also comes to
        // an end.
        for (float walked = 0; walked < distance; walked += 0.1f)
            mover->Move(step);
        return mover->GetTransform().Position();
    }
    float Resting() const { return 1.0f + mover->SkinWidth(); }  // half height plus the skin

    CharacterController* mover;
    HitLog* hits;
};

TEST_F(MoverTest, StandsGroundedOnTheFloor) {
    EXPECT_TRUE(mover->IsGrounded());
    EXPECT_EQ(mover->Flags(), CollisionFlags::Below);
    EXPECT_NEAR(mover->GetTransform().Position().y, Resting(), 0.02f);
    hits->touched.clear();
    mover->Move({0, -0.1f, 0});
    EXPECT_EQ(hits->touched, std::vector<std::string>{"Floor"});  // one contact per touched collider

    mover->Move({0, 0.5f, 0});  // jumping clears the ground
    EXPECT_FALSE(mover->IsGrounded());
}

TEST_F(MoverTest, SlidesAlongAWallItWalksInto) {
    Box("Wall", {2, 1, 0}, {1, 2, 20});
    const glm::vec3 end = Walk({1, 0, 1}, 4.0f);
    // Blocked on X by the wall's face at x = 1.5 less radius and skin; sliding carries it along Z.
    EXPECT_NEAR(end.x, 1.5f - 0.5f - mover->SkinWidth(), 0.03f);
    // Four units at 45 degrees hold about 2.83 along Z; the wall may take a little of that but not
    // stop it.
    EXPECT_GT(end.z, 2.0f);
    EXPECT_TRUE(HasFlag(mover->Flags(), CollisionFlags::Sides));
    EXPECT_TRUE(mover->IsGrounded());
    EXPECT_NE(std::find(hits->touched.begin(), hits->touched.end(), "Wall"), hits->touched.end());
}

TEST_F(MoverTest, ClimbsWalkableSlopesAndRefusesSteepOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case c : {Case{30.0f, true}, Case{60.0f, false}}) {
        SCOPED_TRACE(c.degrees);
        // A ramp rising towards +X, its foot at x = 1.
        BoxCollider& ramp = Box("Ramp", {0, 0, 0}, {8, 0.2f, 4});
        const float radians = glm::radians(c.degrees);
        ramp.GetTransform().SetRotation(glm::angleAxis(radians, glm::vec3(0, 0, 1)));
        // The centre lies half the ramp's length, 4, up the slope from x = 1. At 30 degrees that
        // is about (4.46, 2, 0).
        ramp.GetTransform().SetPosition({1 + 4 * std::cos(radians), 4 * std::sin(radians), 0});
        // No engine step comes before the walk, so the new pose has to be handed to the physics
        // world here.
        Physics::SyncTransforms();

        const glm::vec3 end = Walk({1, 0, 0}, 3.0f);
        if (c.climbs) {
            EXPECT_GT(end.y, Resting() + 0.5f);
        } else {
            EXPECT_LT(end.y, Resting() + 0.35f);
            EXPECT_LT(end.x, 1.5f);
        }
        engine.GetScene().Destroy(ramp.GetSceneObject());
        // The step completes the removal, so the next ramp is met alone.
        engine.Step();
        mover->GetTransform().SetPosition({0, Resting(), 0});
        Settle();
    }
}

TEST_F(MoverTest, StepsUpLowEdgesOnly) {
    struct Case {
        float height;
        bool climbs;
    };
    for (const Case c : {Case{0.2f, true}, Case{0.6f, false}}) {
        SCOPED_TRACE(c.height);
        // Its centre is at half its height, so it stands on the floor, with its near face at x =
        // 2.
        BoxCollider& step = Box("Step", {3, c.height / 2, 0}, {2, c.height, 4});
        Physics::SyncTransforms();
        const glm::vec3 end = Walk({1, 0, 0}, 3.0f);
        if (c.climbs) {
            EXPECT_NEAR(end.y, Resting() + c.height, 0.05f);
            EXPECT_GT(end.x, 2.5f);
            EXPECT_TRUE(mover->IsGrounded());
        } else {
            EXPECT_NEAR(end.y, Resting(), 0.05f);
            // The face at x = 2 less the radius of 0.5 is as far as a blocked capsule can get.
            EXPECT_LT(end.x, 2.0f - 0.5f);
        }
        engine.GetScene().Destroy(step.GetSceneObject());
        engine.Step();
        mover->GetTransform().SetPosition({0, Resting(), 0});
        Settle();
    }
}

TEST_F(MoverTest, SetsOffTriggersWithoutBeingBlocked) {
    BoxCollider& zone = Box("Zone", {2, 1, 0}, {1, 2, 2}, true);
    Listen(zone);
    const glm::vec3 end = Walk({1, 0, 0}, 2.0f);
    // The full two units were covered. The walk ends in the middle of the zone, so an enter is
    // logged and no exit.
    EXPECT_NEAR(end.x, 2.0f, 0.1f);
    StepPhysics();
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"Zone enter Player"});
}

}  // namespace physics_test
