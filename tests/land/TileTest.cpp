/*
 * Exercises land tiles, their pay spots, walls, shared features and doors inside a running
 * LandWorld. A test authors its objects in the callback given to Launch and keeps pointers to
 * them, then changes something and reads the result back from labels, active flags, money and
 * owned-tile counts. Where a world is saved and launched again, the callback has to fetch the
 * pointers anew before they are used. Walls, triggers and payments need frames to run before they
 * are checked.
 */
#include <gtest/gtest.h>

#include "land/DoorController.h"
#include "land/TileCollisionController.h"
#include "land/TileController.h"
#include "land/TileFeatureController.h"
#include "land/TileUnlockInteractionTrigger.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/ui/TextLabel.h"
#include "support/land/LandWorld.h"

namespace land_test {

// The tile must have a child of that name, since the result of Find is used unchecked; an open
// wall therefore stays in the scene, switched off.
bool WallUp(const TileController& tile, const char* name) {
    return tile.GetTransform().Find(name)->Owner().ActiveSelf();
}

// Starts with two owned tiles against a requirement of three, so the label counts tiles, 2/3,
// until the third arrives and the price of 1500 takes its place.
TEST(Tiles, RequirementLabelTurnsIntoThePriceWhenEnoughTilesAreOwned) {
    LandWorld world;
    TileUnlockInteractionTrigger* pay = nullptr;
    platform::SceneObject* player = nullptr;
    world.Launch(1000, 2, [&](LandBuilder& land) {
        pay = &land.TilePaySpot(land.Tile("far", 2, 0, false), {-4, 0, 0}, 1500, 3);
        player = &land.Player({0, 0, 0});
    });
    EXPECT_EQ(pay->costLabel->Text(), "2/3");
    EXPECT_TRUE(pay->tileIcon->ActiveSelf());
    EXPECT_FALSE(pay->coinIcon->ActiveSelf());
    Teleport(*player, pay->GetTransform().Position());
    world.Seconds(2);
    EXPECT_EQ(world.Money(), 1000);  // refuses to step
    EXPECT_FALSE(pay->IsInteracting());

    // No frame runs between this change and the checks, so label and icons have to follow the
    // owned-tile count within the call itself.
    world.land->OwnedTiles().AddAmount(1);
    EXPECT_EQ(pay->costLabel->Text(), "1500");
    EXPECT_FALSE(pay->tileIcon->ActiveSelf());
    EXPECT_TRUE(pay->coinIcon->ActiveSelf());
}

// Follows one purchase from the locked start, through payment, to a reload from the save. Walls
// are read at each stage, which tells the edge that opens apart from the rim edges that must stay
// closed.
TEST(Tiles, UnlockingATileCountsItPopsItUpAndOpensTheWallsFacingIt) {
    LandWorld world;
    TileController* home = nullptr;
    TileController* east = nullptr;
    TileUnlockInteractionTrigger* pay = nullptr;
    platform::SceneObject* player = nullptr;
    world.Launch(1000, 1, [&](LandBuilder& land) {
        home = &land.Tile("home", 0, 0, true);
        east = &land.Tile("east", 1, 0, false);
        // On the home side of the wall, where the player can reach it.
        pay = &land.TilePaySpot(*east, {-5.9f, 0, 0}, 250, 1);
        player = &land.Player({0, 0, 0});
    });
    world.Seconds(0.1);
    EXPECT_TRUE(pay->pad->ActiveSelf()) << "the disc shows where to pay";
    // Slot 1 is the east side and slot 3 the west side, so the two tiles point at each other. A
    // side without a tile holds null.
    EXPECT_EQ(home->Neighbors()[1].Get(), east);
    EXPECT_EQ(east->Neighbors()[3].Get(), home);
    EXPECT_EQ(home->Neighbors()[3].Get(), nullptr);
    // Up towards locked land and on the rim; open from locked land towards unlocked land.
    EXPECT_TRUE(WallUp(*home, "Wall_E"));
    EXPECT_TRUE(WallUp(*home, "Wall_W"));
    EXPECT_TRUE(WallUp(*home, "Wall_N"));
    EXPECT_FALSE(WallUp(*east, "Wall_W"));
    EXPECT_TRUE(WallUp(*east, "Wall_E"));
    EXPECT_EQ(pay->costLabel->Text(), "250");

    int unlocks = 0;
    pay->onUnlock.AddListener([&] { ++unlocks; });
    // The walk stops at the wall, still inside the pay spot's volume.
    auto* mover = player->GetComponent<platform::CharacterController>();
    // Sixty moves of 0.1 add up to 6 units, so a player that ends short of x 5 was held back on
    // the way.
    for (int frame = 0; frame < 60; ++frame) {
        mover->Move({0.1f, 0, 0});
        world.engine->Step();
    }
    EXPECT_LT(player->GetTransform().Position().x, 5.0f);
    // Three seconds cover both the payment, 1000 - 250 = 750, and the pop-up, which has to end at
    // full scale and ground height.
    world.Seconds(3);
    EXPECT_TRUE(east->Unlocked());
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(world.Money(), 750);
    EXPECT_EQ(world.land->OwnedTiles().Amount(), 2);
    EXPECT_FALSE(WallUp(*home, "Wall_E"));
    EXPECT_TRUE(WallUp(*home, "Wall_W"));
    EXPECT_TRUE(WallUp(*east, "Wall_E"));
    platform::Transform& land = east->unlockedState->GetTransform();
    EXPECT_TRUE(east->unlockedState->ActiveSelf());
    EXPECT_NEAR(land.LocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(land.LocalPosition().y, 0.0f, 1e-4f);
    EXPECT_FALSE(pay->costContainer->ActiveSelf());
    EXPECT_FALSE(pay->pad->ActiveSelf()) << "no disc is left on the land bought";

    // Loaded as unlocked, the tile and its open walls come back without counting the tile again.
    world.Save();
    // East is authored locked again and the launch arguments repeat 1000 and 1, so an unlocked
    // tile, 750 coins and a count of 2 have to come from the save. No player is placed, so nothing
    // is paid in this run.
    world.Launch(1000, 1, [&](LandBuilder& builder) {
        home = &builder.Tile("home", 0, 0, true);
        east = &builder.Tile("east", 1, 0, false);
        pay = &builder.TilePaySpot(*east, {-5.9f, 0, 0}, 250, 1);
    });
    world.Seconds(0.1);
    EXPECT_TRUE(east->Unlocked());
    EXPECT_FALSE(WallUp(*home, "Wall_E"));
    EXPECT_FALSE(WallUp(*east, "Wall_W"));
    EXPECT_EQ(world.land->OwnedTiles().Amount(), 2);
    EXPECT_EQ(world.Money(), 750);
}

// A tile bought in play stands behind the walls a restart would probe for it, also where only its
// neighbour guards the edge between them.
TEST(Tiles, WallsAfterABuyInPlayAreThoseARestartFinds) {
    const struct {
        const char* what;
        bool eastGuardsItsWestEdge;
    } cases[] = {{"both tiles guard the edge", true}, {"only home guards the edge", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LandWorld world;
        TileController* home = nullptr;
        TileController* east = nullptr;
        TileUnlockInteractionTrigger* pay = nullptr;
        platform::SceneObject* player = nullptr;
        // Used for both launches, so the restart begins from the same authored scene. It captures
        // by reference and refreshes the pointers, which lets walls() read the tiles of the latest
        // launch.
        const auto author = [&](LandBuilder& land) {
            home = &land.Tile("home", 0, 0, true);
            east = &land.Tile("east", 1, 0, false);
            pay = &land.TilePaySpot(*east, {-5.9f, 0, 0}, 250, 1);
            if (!c.eastGuardsItsWestEdge) {
                // Slot 3 is the west side. The collider is dropped and the wall object switched
                // off but kept, because walls() still looks it up by name.
                east->GetComponent<TileCollisionController>()->colliders[3] = nullptr;
                east->GetTransform().Find("Wall_W")->Owner().SetActive(false);
            }
            player = &land.Player({0, 0, 0});
        };
        // Packs the eight walls into one string, home's first, with 1 for a wall that is up. Once
        // east is bought the second character is 0, for home's open east wall.
        const auto walls = [&] {
            std::string up;
            for (const TileController* tile : {home, east}) {
                for (const char* name : {"Wall_N", "Wall_E", "Wall_S", "Wall_W"})
                    up += WallUp(*tile, name) ? '1' : '0';
            }
            return up;
        };
        world.Launch(1000, 1, author);
        world.Seconds(0.1);
        Teleport(*player, pay->GetTransform().Position());
        world.Seconds(3);
        ASSERT_TRUE(east->Unlocked());
        EXPECT_FALSE(WallUp(*home, "Wall_E"));
        const std::string played = walls();

        world.Save();
        world.Launch(1000, 1, author);
        world.Seconds(0.1);
        ASSERT_TRUE(east->Unlocked());
        EXPECT_EQ(walls(), played) << "home N E S W, then east";
    }
}

// The feature depends on its own tile and on those in its list. Content and hint are opposites, so
// exactly one of them shows after each step.
TEST(Tiles, AFeatureOverTwoTilesAppearsOnlyWhenBothAreUnlockedAndActive) {
    LandWorld world;
    TileController* a = nullptr;
    TileController* b = nullptr;
    TileFeatureController* feature = nullptr;
    world.Launch(0, 1, [&](LandBuilder& land) {
        a = &land.Tile("a", 0, 0, false);
        b = &land.Tile("b", 1, 0, false);
        platform::Scene& scene = a->GetScene();
        platform::Scene::BuildScope build(scene);
        platform::SceneObject& bridge = scene.CreateObject("Bridge");
        feature = &bridge.AddComponent<TileFeatureController>();
        feature->tile = a;
        feature->tiles = {b};
        feature->content = &scene.CreateObject("Deck", &bridge.GetTransform());
        feature->hint = &scene.CreateObject("Sign", &bridge.GetTransform());
    });
    struct Step {
        const char* what;
        std::function<void()> change;
        bool shown;
    };
    // The steps build on each other and must keep this order: b is switched off before it is
    // unlocked, so unlocking alone is seen to fall short until b is active again.
    const Step steps[] = {
        {"both locked", [] {}, false},
        {"a unlocked", [&] { a->Unlock(); }, false},
        {"b unlocked but inactive",
         [&] {
             b->GetSceneObject().SetActive(false);
             b->Unlock();
         },
         false},
        {"both unlocked and active", [&] { b->GetSceneObject().SetActive(true); }, true},
    };
    for (const Step& step : steps) {
        step.change();
        world.engine->Step();
        EXPECT_EQ(feature->Unlocked(), step.shown) << step.what;
        EXPECT_EQ(feature->content->ActiveSelf(), step.shown) << step.what;
        EXPECT_EQ(feature->hint->ActiveSelf(), !step.shown) << step.what;
    }
}

// The sensor's box is 2 wide around the door, so it reaches from x -1 to 1; crate and player start
// 10 units away and are teleported in and out of it.
TEST(Tiles, ADoorOpensForTheLayersInItsMaskOnly) {
    LandWorld world;
    platform::Animator* animator = nullptr;
    platform::SceneObject* player = nullptr;
    platform::SceneObject* crate = nullptr;
    world.Launch(0, 1, [&](LandBuilder& land) {
        player = &land.Player({10, 0, 0});
        platform::Scene& scene = player->GetScene();
        platform::Scene::BuildScope build(scene);
        platform::SceneObject& frame = scene.CreateObject("Door");
        animator = &frame.AddComponent<platform::Animator>();
        platform::SceneObject& sensor = scene.CreateObject("Sensor", &frame.GetTransform());
        auto& volume = sensor.AddComponent<platform::BoxCollider>();
        volume.SetSize({2, 3, 2});
        volume.SetIsTrigger(true);
        // The mask holds one bit per layer, hence the shift. The animator sits on the parent
        // object and is not assigned to the controller here.
        sensor.AddComponent<DoorController>().mask = 1 << kPlayerLayer;
        crate = &scene.CreateObject("Crate");
        crate->GetTransform().SetPosition({-10, 0, 0});
        crate->AddComponent<platform::SphereCollider>().SetRadius(0.4f);
    });
    struct Visit {
        platform::SceneObject* who;
        glm::vec3 to;
        bool open;
    };
    const Visit visits[] = {
        {crate, {0, 0.5f, 0}, false},  // not in the mask
        {crate, {-10, 0, 0}, false},
        {player, {0, 0, 0}, true},
        {player, {10, 0, 0}, false},
    };
    for (const Visit& visit : visits) {
        Teleport(*visit.who, visit.to);
        world.Seconds(0.1);
        EXPECT_EQ(animator->GetBool("Open"), visit.open) << visit.who->Name() << " at x " << visit.to.x;
    }
}

}  // namespace land_test
