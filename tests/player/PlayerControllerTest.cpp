/*
 * Runs the player and the game manager inside a PlayerWorld, a fresh one for each test and each
 * speed case, and compares their state after a fixed number of frames. Touches come from a script
 * keyed by frame number, so the Frames calls of a test add up: 19 and then 60 frames end on frame
 * 79. The species lookup is called directly and needs no frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PlayerWorld.h"

using namespace player_test;
using platform::ScriptedInputSource;

TEST(PlayerController, WalkingSpeedComesFromTheUpgradeThenTheIndoorBoostThenTheCap) {
    struct Case {
        const char* name;
        float factor, maxSpeed;
        bool indoors;
        float expected;
    };
    // The base speed is 5 in every case. The upgrade gives 5 * 1.4 = 7 and the indoor boost 5 *
    // 1.5 = 7.5. The last case fixes the order: boosting first gives 7.5, cut to 6, while capping
    // first would leave 5 and end at 7.5.
    const std::vector<Case> cases = {
        {"no cap at -1", 1.4f, -1, false, 7},
        {"no cap at 0", 1.4f, 0, false, 7},
        {"capped", 1.4f, 5, false, 5},
        {"boosted indoors", 1, -1, true, 7.5f},
        {"boosted first, then capped", 1, 6, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The player stands at x = 0 and counts as indoors when its x is at or below labXPosition,
        // so 10 puts it inside and -10 outside.
        PlayerWorld world({.speed = 5,
                           .upgradeFactor = c.factor,
                           .maxSpeed = c.maxSpeed,
                           .labXPosition = c.indoors ? 10.0f : -10.0f});
        world.Frames(3);
        EXPECT_FLOAT_EQ(world.player.controller->CurrentSpeed(), c.expected);
        EXPECT_FLOAT_EQ(world.player.movement->WalkSpeed(), c.expected);
    }
}

TEST(GameManager, ThePlayerExactlyOnTheLabBoundaryIsInside) {
    PlayerWorld world({});
    world.Frames(20);
    platform::SceneObject* indoorCam = world.game->indoorCam.Get();
    world.game->labXPosition = world.Position().x - 0.001f;
    world.Frames(1);
    EXPECT_FALSE(world.game->isInLab);
    EXPECT_FALSE(indoorCam->ActiveSelf());
    // The boundary is copied from the position itself, so the equality holds as long as the player
    // does not move along x in this frame.
    world.game->labXPosition = world.Position().x;
    world.Frames(1);
    EXPECT_TRUE(world.game->isInLab);
    EXPECT_TRUE(indoorCam->ActiveSelf());
    EXPECT_EQ(world.game->Player(), world.player.controller) << "found in the scene at creation";
}

TEST(PlayerController, ADragWalksAndTurnsTheBodyWhichKeepsItsFacingAfterRelease) {
    const glm::vec2 from(640, 300);
    PlayerWorld world({.speed = 5, .script = [&](ScriptedInputSource& s) {
                           s.Press(20, from).Drag(21, 25, from, from + glm::vec2(500, 0)).Release(90, from);
                       }});
    world.player.animator->SetBool(PlayerController::kHuntingParameter, true);
    // Stops one frame before the press on frame 20, so the start position and the hidden effect
    // are those of a resting player.
    world.Frames(19);
    const glm::vec3 start = world.Position();
    EXPECT_FALSE(world.player.runFx->ActiveSelf());

    world.Frames(60);  // frame 79: walking right (+x) at full speed
    // The drag reaches its full 500 pixels on frame 25. The 54 frames up to here at 5 units per
    // second would cover 4.5 units, so 3 leaves room for the gradual start.
    EXPECT_GT(world.Position().x - start.x, 3.0f);
    EXPECT_NEAR(world.Position().z, start.z, 0.01f);
    EXPECT_NEAR(world.player.animator->GetFloat(PlayerController::kWalkingSpeedParameter), 5.0f, 0.1f);
    EXPECT_TRUE(world.player.runFx->ActiveSelf());
    EXPECT_TRUE(world.player.rope->ActiveSelf()) << "the rope follows isHunting";
    const glm::vec3 facing = world.player.body->GetTransform().Forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-3f);

    world.Frames(120);  // released on frame 90; the movement has glided out
    EXPECT_FALSE(world.player.runFx->ActiveSelf());
    EXPECT_LE(world.player.animator->GetFloat(PlayerController::kWalkingSpeedParameter), 0.1f);
    EXPECT_NEAR(world.player.body->GetTransform().Forward().x, 1.0f, 1e-3f) << "keeps its last facing";
}

TEST(PlayerController, ParkedByTheGameManagerItHidesItsSightAndHoldsTheHuntingPose) {
    PlayerWorld world({});
    world.Frames(5);
    EXPECT_TRUE(world.player.fov->ActiveSelf());
    // Turned by one radian first, so that the identity rotation expected below can only come from
    // the parking.
    world.player.body->GetTransform().SetLocalRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
    world.game->ActivatePlayer(false);
    world.Frames(1);
    EXPECT_FALSE(world.player.controller->isActive);
    EXPECT_FALSE(world.player.fov->ActiveSelf());
    EXPECT_FALSE(world.player.movement->Enabled());
    EXPECT_FALSE(world.player.capsule->Enabled());
    EXPECT_EQ(world.player.body->GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(world.player.animator->GetBool(PlayerController::kHuntingParameter));

    world.game->ActivatePlayer(true);
    world.Frames(1);
    EXPECT_TRUE(world.player.fov->ActiveSelf());
    EXPECT_TRUE(world.player.movement->Enabled());
    EXPECT_TRUE(world.player.capsule->Enabled());
}

namespace {

// A species entry as the catalogue holds it; the species bits are given as numbers.
struct Species : IdleFramework::CreatureCatalogueEntry {
    explicit Species(uint32_t speciesBits) : bits(speciesBits) {}
    CreatureType GetCreatureType() const override { return static_cast<CreatureType>(bits); }
    uint32_t bits;
};

}  // namespace

TEST(GameManager, ASpeciesIsFoundByFlagContainmentInCatalogueOrder) {
    PlayerWorld world({});
    Species bat(2), hybrid(2 | 64), scorpion(64);
    // The hybrid stands before the bat to make the order matter, and the null entry has to be
    // skipped by a search that runs past it, as the one for 8 does.
    world.game->creatureDatas = {&hybrid, &bat, nullptr, &scorpion};
    const auto find = [&](uint32_t bits) {
        return world.game->FindCreatureDataByCreatureType<IdleFramework::CreatureCatalogueEntry>(
            static_cast<CreatureType>(bits));
    };
    // Zero bits are contained in every entry, so plain containment would return the hybrid here;
    // None needs its own answer.
    EXPECT_EQ(find(0), nullptr) << "None finds nothing";
    EXPECT_EQ(find(2), &hybrid) << "the first entry that holds the bit";
    EXPECT_EQ(find(64), &hybrid);
    EXPECT_EQ(find(2 | 64), &hybrid);
    EXPECT_EQ(find(8), nullptr);
    world.game->creatureDatas = {&bat, &scorpion};
    EXPECT_EQ(find(2 | 64), nullptr) << "every bit asked for must be held by one entry";
}
