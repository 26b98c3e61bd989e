/*
 * Drives the player through scripted touches and keys and checks the resulting speed, heading,
 * animation and effects, along with the game manager's indoor check, parking and species lookup.
 * Each test describes its world in the PlayerWorld settings, advances it by whole frames and
 * compares what the components report. Script times are frame numbers counted from the start of
 * the world, so the frames a test runs have to line up with the presses and releases in its
 * script. Table-driven cases build a fresh world each, so nothing carries over from one to the
 * next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/player/PlayerWorld.h"

using namespace player_test;
using platform::ScriptedInputSource;

// The upgrade gives 5 * 1.4 = 7 and the indoor boost 5 * 1.5 = 7.5. The last case fixes the order:
// boosting first gives 7.5, cut to 6, whereas capping first would leave 5 and then boost it to
// 7.5. A cap of zero or less means no cap.
TEST(PlayerController, WalkingSpeedComesFromTheUpgradeThenTheIndoorBoostThenTheCap) {
    struct Case {
        const char* name;
        float factor, maxSpeed;
        bool indoors;
        float expected;
    };
    const std::vector<Case> cases = {
        {"no cap at -1", 1.4f, -1, false, 7},
        {"no cap at 0", 1.4f, 0, false, 7},
        {"capped", 1.4f, 5, false, 5},
        {"boosted indoors", 1, -1, true, 7.5f},
        {"boosted first, then capped", 1, 6, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld world({.speed = 5,
                           .upgradeFactor = c.factor,
                           .maxSpeed = c.maxSpeed,
                           .labXPosition = c.indoors ? 10.0f : -10.0f});
        world.Frames(3);
        EXPECT_FLOAT_EQ(world.player.controller->CurrentSpeed(), c.expected);
        // The motor has to receive the same final speed that the controller reports.
        EXPECT_FLOAT_EQ(world.player.movement->WalkSpeed(), c.expected);
    }
}

// The player is inside when its x is at most labXPosition. A boundary 0.001 below the player's x
// leaves it outside, and one equal to it counts as inside, so the comparison must include
// equality.
TEST(GameManager, ThePlayerExactlyOnTheLabBoundaryIsInside) {
    PlayerWorld world({});
    // Lets the player come to rest, because the boundary is set from its position and compared one
    // frame later.
    world.Frames(20);
    platform::SceneObject* indoorCam = world.game->indoorCam.Get();
    world.game->labXPosition = world.Position().x - 0.001f;
    world.Frames(1);
    EXPECT_FALSE(world.game->isInLab);
    EXPECT_FALSE(indoorCam->ActiveSelf());
    world.game->labXPosition = world.Position().x;
    world.Frames(1);
    EXPECT_TRUE(world.game->isInLab);
    EXPECT_TRUE(indoorCam->ActiveSelf());
    EXPECT_EQ(world.game->Player(), world.player.controller) << "found in the scene at creation";
}

TEST(PlayerController, ADragWalksAndTurnsTheBodyWhichKeepsItsFacingAfterRelease) {
    const glm::vec2 from(640, 300);
    // The finger goes down at frame 20, drags 500 pixels to the right by frame 25 and lifts at
    // frame 90. The 19 frames run first stop just before the press, so the start position is that
    // of a resting player.
    PlayerWorld world({.speed = 5, .script = [&](ScriptedInputSource& s) {
                           s.Press(20, from).Drag(21, 25, from, from + glm::vec2(500, 0)).Release(90, from);
                       }});
    world.player.animator->SetBool(PlayerController::kHuntingParameter, true);
    world.Frames(19);
    const glm::vec3 start = world.Position();
    EXPECT_FALSE(world.player.runFx->ActiveSelf());

    world.Frames(60);  // frame 79: walking right (+x) at full speed
    EXPECT_GT(world.Position().x - start.x, 3.0f);
    EXPECT_NEAR(world.Position().z, start.z, 0.01f);
    EXPECT_NEAR(world.player.animator->GetFloat(PlayerController::kWalkingSpeedParameter), 5.0f, 0.1f);
    EXPECT_TRUE(world.player.runFx->ActiveSelf());
    EXPECT_TRUE(world.player.rope->ActiveSelf()) << "the rope follows isHunting";
    const glm::vec3 facing = world.player.body->GetTransform().Forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-3f);

    world.Frames(120);  // released on frame 90; the movement has glided out
    EXPECT_FALSE(world.player.runFx->ActiveSelf());
    // A small remainder is allowed because the speed glides towards zero after the release.
    EXPECT_LE(world.player.animator->GetFloat(PlayerController::kWalkingSpeedParameter), 0.1f);
    EXPECT_NEAR(world.player.body->GetTransform().Forward().x, 1.0f, 1e-3f) << "keeps its last facing";
}

// Each camera heading gets four full-length drags, and every one must give 5 units a second along
// the matching ground direction. At 90 degrees a drag up walks along +x and a drag right along -z.
TEST(PlayerController, AStraightDragWalksAtFullSpeedAlongTheCameraHeadingHoweverTheCameraIsTurned) {
    struct Case {
        float yawDegrees;
        // Where a drag up walks on the ground (x, z); a drag right walks 90 degrees clockwise from it.
        glm::vec2 ahead;
    };
    // Tilted down at the island as the game's cameras are; the tilt must not shorten or bend the walk.
    constexpr float kTiltDegrees = 55;
    const std::vector<Case> cases = {{0, {0, 1}}, {90, {1, 0}}, {180, {0, -1}}, {270, {-1, 0}}};
    constexpr float kReach = 200;  // the joystick's radius here: a full-length drag
    const glm::vec2 centre = PlayerWorld::kOpenGround;
    struct Stroke {
        const char* key;
        glm::vec2 screen;
    };
    // Swept from one to the next without letting go, so each leaves a smoothing tail on the next.
    const std::vector<Stroke> strokes = {{"W", {0, 1}}, {"A", {-1, 0}}, {"S", {0, -1}}, {"D", {1, 0}}};
    constexpr int kFramesPerStroke = 90;
    constexpr int kFirstStroke = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera turned " << c.yawDegrees);
        PlayerWorld world({.speed = 5, .script = [&](ScriptedInputSource& s) {
                               s.Press(10, centre);
                               glm::vec2 at = centre;
                               // Stroke i arrives at frame 12 + 90 * i, that is 12, 102, 192 and
                               // 282, and each drag starts where the last one ended. The finger
                               // lifts at frame 372, after the last stroke has had its full 90
                               // frames.
                               for (size_t i = 0; i < strokes.size(); ++i) {
                                   const glm::vec2 to = centre + kReach * strokes[i].screen;
                                   const uint64_t arrive = kFirstStroke + i * kFramesPerStroke;
                                   s.Drag(arrive - 1, arrive, at, to);
                                   at = to;
                               }
                               s.Release(kFirstStroke + strokes.size() * kFramesPerStroke, at);
                           }});
        // Set before the first frame runs, and so before the press at frame 10, to make a
        // 200-pixel drag a full one.
        world.joystick->radius = kReach;
        world.camera->GetTransform().SetEulerAngles(glm::vec3(kTiltDegrees, c.yawDegrees, 0));
        // A quarter turn clockwise seen from above: ahead (0, 1) gives right (1, 0), and ahead (1,
        // 0) gives right (0, -1).
        const glm::vec2 right(c.ahead.y, -c.ahead.x);
        world.Frames(kFirstStroke);
        for (const Stroke& stroke : strokes) {
            SCOPED_TRACE(stroke.key);
            // These 60 frames and the 30 measured below add up to one stroke's 90, which keeps the
            // loop in step with the script.
            world.Frames(kFramesPerStroke - 30);  // the turn has glided out
            const glm::vec3 velocity = world.VelocityOver(30);
            const glm::vec2 expected = 5.0f * (stroke.screen.x * right + stroke.screen.y * c.ahead);
            EXPECT_NEAR(velocity.x, expected.x, 0.05f);
            EXPECT_NEAR(velocity.z, expected.y, 0.05f);
        }
    }
}

// The cap applies to the final speed, so running at 11 with a cap of 8 gives 8, whether Shift is
// held or has toggled the run on.
TEST(PlayerController, RunningIsHeldToTheSameCapAsWalking) {
    struct Case {
        const char* name;
        float upgradeFactor, maxSpeed;
        bool toggleRun;  // the Run button toggles instead of Shift being held
        bool run;        // Shift held, or pressed once when it toggles
        float expected;
    };
    const std::vector<Case> cases = {
        {"walking under the cap", 1, 8, false, false, 5},
        {"running without a cap", 1, -1, false, true, 11},
        {"running capped", 1, 8, false, true, 8},
        {"toggled to running, capped", 1, 8, true, true, 8},
        // The motor's own walking speed is 6; the controller's upgraded 7 counts from the first step.
        {"toggling mode walks at the upgraded speed", 1.4f, -1, true, false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld world({.speed = 5,
                           .upgradeFactor = c.upgradeFactor,
                           .maxSpeed = c.maxSpeed,
                           .script =
                               [&](ScriptedInputSource& s) {
                                   // D is held until frame 200, past the measurement that covers
                                   // roughly frames 90 to 150. In toggle mode a short Shift press
                                   // at frame 30 switches running on once, well before measuring
                                   // starts.
                                   s.HoldKey(platform::Key::D, 5, 200);
                                   if (c.run && c.toggleRun)
                                       s.HoldKey(platform::Key::LeftShift, 30, 32);
                                   else if (c.run)
                                       s.HoldKey(platform::Key::LeftShift, 5, 200);
                               },
                           .motor = [&](CharacterMovement& m) { m.m_ToggleRun = c.toggleRun; }});
        world.Frames(90);
        const glm::vec3 velocity = world.VelocityOver(60);
        EXPECT_NEAR(velocity.x, c.expected, 0.05f);
        EXPECT_NEAR(velocity.z, 0.0f, 0.05f);
    }
}

// Parking switches off the sight, the movement and the capsule and turns the body back to its
// neutral rotation. Activating the player again must bring all three back.
TEST(PlayerController, ParkedByTheGameManagerItHidesItsSightAndHoldsTheHuntingPose) {
    PlayerWorld world({});
    world.Frames(5);
    EXPECT_TRUE(world.player.fov->ActiveSelf());
    // Turned by one radian first, so that the identity rotation expected below can only come from
    // parking the player.
    world.player.body->GetTransform().SetLocalRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
    world.game->ActivatePlayer(false);
    world.Frames(1);
    EXPECT_FALSE(world.player.controller->isActive);
    EXPECT_FALSE(world.player.fov->ActiveSelf());
    EXPECT_FALSE(world.player.movement->Enabled());
    EXPECT_FALSE(world.player.capsule->Enabled());
    EXPECT_EQ(world.player.body->GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
    // The test never sets this flag itself, so it has to come from parking.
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
    // Takes plain bits so that one entry can combine species: 2 | 64 = 66 stands for both.
    explicit Species(uint32_t speciesBits) : bits(speciesBits) {}
    CreatureType GetCreatureType() const override { return static_cast<CreatureType>(bits); }
    uint32_t bits;
};

}  // namespace

// An entry matches when it holds every bit asked for: 66 & 2 = 2 matches, 66 & 8 = 0 does not.
// Where several entries match, the earliest in the list wins.
TEST(GameManager, ASpeciesIsFoundByFlagContainmentInCatalogueOrder) {
    PlayerWorld world({});
    Species bat(2), hybrid(2 | 64), scorpion(64);
    // The hybrid comes first and answers the searches for 2, 64 and 66. The search for 8 matches
    // nothing, so it has to get past the null entry to the end of the list.
    world.game->creatureDatas = {&hybrid, &bat, nullptr, &scorpion};
    const auto find = [&](uint32_t bits) {
        return world.game->FindCreatureDataByCreatureType<IdleFramework::CreatureCatalogueEntry>(
            static_cast<CreatureType>(bits));
    };
    // Zero needs its own rule, because containment alone would let any entry match it.
    EXPECT_EQ(find(0), nullptr) << "None finds nothing";
    EXPECT_EQ(find(2), &hybrid) << "the first entry that holds the bit";
    EXPECT_EQ(find(64), &hybrid);
    EXPECT_EQ(find(2 | 64), &hybrid);
    EXPECT_EQ(find(8), nullptr);
    world.game->creatureDatas = {&bat, &scorpion};
    // Bits are not pooled across entries: 2 & 66 = 2 and 64 & 66 = 64, and neither equals 66.
    EXPECT_EQ(find(2 | 64), nullptr) << "every bit asked for must be held by one entry";
}
