#include "support/platform/physics/PhysicsFixture.h"

namespace physics_test {

TEST_F(PhysicsTest, FallingBodyComesToRestWithExactlyZeroVelocity) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    BoxCollider& egg = Box("Egg", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
    auto& body = egg.GetSceneObject().AddComponent<Rigidbody>();
    EXPECT_EQ(egg.AttachedRigidbody(), &body);

    StepPhysics(10);
    EXPECT_LT(body.Velocity().y, -1.0f);
    EXPECT_LT(egg.GetTransform().Position().y, 2.0f);

    int steps = 0;
    while (body.Velocity() != glm::vec3(0.0f) && steps < 1000) {
        StepPhysics();
        ++steps;
    }
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_NEAR(egg.GetTransform().Position().y, 0.25f, 0.05f);

    body.SetVelocity({0, 3, 0});  // a throw wakes it up
    StepPhysics();
    EXPECT_GT(egg.GetTransform().Position().y, 0.26f);
}

TEST_F(PhysicsTest, BodySettingsShapeTheMotion) {
    auto makeBody = [&](const char* name, float x) -> Rigidbody& {
        return Sphere(name, {x, 5, 0}, 0.5f).GetSceneObject().AddComponent<Rigidbody>();
    };
    Rigidbody& floating = makeBody("Floating", 0);
    floating.SetUseGravity(false);
    Rigidbody& kinematic = makeBody("Kinematic", 3);
    kinematic.SetIsKinematic(true);
    Rigidbody& thrown = makeBody("Thrown", 6);
    thrown.SetUseGravity(false);
    thrown.SetVelocity({2, 0, 0});

    StepPhysics(25);  // half a second
    EXPECT_NEAR(floating.GetTransform().Position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(kinematic.GetTransform().Position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(thrown.GetTransform().Position().x, 7.0f, 0.01f);

    // A kinematic body follows its object and reports the speed it was moved at.
    kinematic.GetTransform().SetPosition({3, 5, 0.1f});
    StepPhysics();
    EXPECT_NEAR(kinematic.Velocity().z, 0.1f / Clock::kFixedDeltaTime, 1e-3f);

    // Without its collider the body keeps its settings and velocity until one carries it again.
    Collider* collider = thrown.GetComponent<Collider>();
    collider->SetEnabled(false);
    EXPECT_NEAR(thrown.Velocity().x, 2.0f, 1e-4f);
    collider->SetEnabled(true);
    StepPhysics();
    EXPECT_NEAR(thrown.Velocity().x, 2.0f, 1e-3f);
}

TEST_F(PhysicsTest, FrozenRotationKeepsABodyUpright) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto& box = Box("Box", {0, 1, 0}, {1, 1, 1});
    auto& body = box.GetSceneObject().AddComponent<Rigidbody>();
    body.SetFreezeRotation(true);
    body.SetAngularVelocity({0, 0, 5});
    body.SetVelocity({3, 0, 0});
    StepPhysics(30);
    const glm::quat rotation = box.GetTransform().Rotation();
    EXPECT_NEAR(std::abs(rotation.w), 1.0f, 1e-4f);
}

}  // namespace physics_test

namespace physics_test {

// The body's carrier is released and its record slot goes to another object's collider: the body must
// keep its own motion instead of reaching into the newcomer's record.
TEST_F(PhysicsTest, BodyOfAReleasedCarrierDoesNotReachTheNewcomer) {
    SphereCollider& carrier = Sphere("Egg", {0, 5, 0}, 0.5f);
    auto& body = carrier.GetSceneObject().AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    StepPhysics();
    carrier.SetEnabled(false);

    auto& newcomer = Sphere("Ball", {4, 5, 0}, 0.5f).GetSceneObject().AddComponent<Rigidbody>();
    newcomer.SetUseGravity(false);
    body.SetVelocity({3, 0, 0});
    body.AddForce({0, 2, 0}, ForceMode::VelocityChange);
    StepPhysics(5);

    EXPECT_EQ(body.Velocity(), glm::vec3(3, 2, 0));
    EXPECT_EQ(newcomer.Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(newcomer.GetTransform().Position(), glm::vec3(4, 5, 0));
}

}  // namespace physics_test
