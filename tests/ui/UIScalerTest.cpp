/*
 * Moves a player in and out of a trigger zone and watches a sign grow to 1.2 and return to its
 * starting 0.8. The fixture places the player well outside and runs one frame, so each test begins
 * with an untouched sign. The scale is then read after chosen stretches of engine time, to catch
 * it both on the way and at rest.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "player/PlayerController.h"
#include "ui/UIScaler.h"

using namespace platform;

namespace {

glm::vec3 kStart{0.8f, 0.8f, 0.8f};

// A pay-spot sign that grows while the player stands on the spot.
class UIScalerTest : public ::testing::Test {
protected:
    UIScalerTest() {
        // Layers are global state, so they are reset before the scene is built and again in the
        // destructor for whichever test comes next.
        Layers::Reset();
        Scene& scene = engine.GetScene();
        sign = &scene.CreateObject("Sign");
        sign->GetTransform().SetLocalScale(kStart);
        SceneObject& spot = scene.CreateObject("Spot");
        BoxCollider& zone = spot.AddComponent<BoxCollider>();
        // The zone reaches 1 unit from the origin on each axis. A player of radius 0.5 at x = 10
        // comes no closer than 9.5.
        zone.SetSize({2, 2, 2});
        zone.SetIsTrigger(true);
        spot.AddComponent<UIScaler>().objectToScale = sign;
        player = &scene.CreateObject("Player");
        player->AddComponent<PlayerController>();
        player->GetTransform().SetPosition({10, 0, 0});
        player->AddComponent<SphereCollider>().SetRadius(0.5f);
        engine.Step();
    }
    ~UIScalerTest() override { Layers::Reset(); }

    float Scale() { return sign->GetTransform().LocalScale().x; }

    Engine engine;
    SceneObject* sign = nullptr;
    SceneObject* player = nullptr;
};

TEST_F(UIScalerTest, GrowsWhileThePlayerStandsInsideAndShrinksBackAfter) {
    player->GetTransform().SetPosition({0, 0, 0});
    engine.RunFor(0.3);
    EXPECT_GT(Scale(), 0.8f);
    EXPECT_LT(Scale(), 1.2f);
    engine.RunFor(0.3);
    // Compared exactly, so the growth has to land on its target and not merely come near it.
    EXPECT_EQ(sign->GetTransform().LocalScale(), glm::vec3(1.2f));

    player->GetTransform().SetPosition({10, 0, 0});
    engine.RunFor(0.6);
    EXPECT_EQ(sign->GetTransform().LocalScale(), kStart);
}

TEST_F(UIScalerTest, LeavingWhileGrowingTurnsBackFromTheCurrentScale) {
    player->GetTransform().SetPosition({0, 0, 0});
    engine.RunFor(0.2);
    const float reached = Scale();
    player->GetTransform().SetPosition({10, 0, 0});
    // A tenth of a second is enough to show the scale falling already, without first completing
    // the growth to 1.2. It must still end at the original 0.8, not at the scale where it turned.
    engine.RunFor(0.1);
    EXPECT_LT(Scale(), reached);
    engine.RunFor(0.5);
    EXPECT_EQ(sign->GetTransform().LocalScale(), kStart);
}

TEST_F(UIScalerTest, OtherCollidersLeaveTheObjectAlone) {
    SceneObject& customer = engine.GetScene().CreateObject("Customer");
    // Placed at the origin by default, inside the zone. It has a collider like the player's but no
    // PlayerController.
    customer.AddComponent<SphereCollider>().SetRadius(0.5f);
    engine.RunFor(0.6);
    EXPECT_EQ(sign->GetTransform().LocalScale(), kStart);
}

}  // namespace
