#include <gtest/gtest.h>

#include <vector>

#include "support/player/PlayerWorld.h"

using namespace player_test;
using platform::Key;
using platform::ScriptedInputSource;

TEST(CharacterMovement, DiagonalInputIsLimitedPerAxisAndStraightInputIsNot) {
    struct Case {
        glm::vec2 input;
        bool limit;
        glm::vec2 expected;  // ground speed along x and z, in units of the walking speed
    };
    const std::vector<Case> cases = {
        {{1, 1}, true, {0.7071f, 0.7071f}},
        {{1, 0}, true, {1, 0}},
        {{1, 1}, false, {1, 1}},
        {{-3, 0.5f}, true, {-0.89443f, 0.44721f}},  // input beyond one is clamped per axis first
        // What a camera turn and a settled smoothing leave on the other axis of a straight move.
        {{0.99999988f, 1.84e-16f}, true, {1, 0}},
        {{-3e-7f, -1}, true, {0, -1}},
        // A drag a little off straight walks at full speed in its own direction, not at 71 %.
        {{1, 0.17633f}, true, {0.98481f, 0.17365f}},
        // Inside the ring nothing is scaled: half a drag is half the speed either way.
        {{0.5f, 0.5f}, true, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.input.x << "," << c.input.y << " limit " << c.limit);
        PlayerWorld world({.motor =
                               [&](CharacterMovement& m) {
                                   m.m_WalkSpeed = 4;
                                   m.m_LimitDiagonalSpeed = c.limit;
                               },
                           .controller = false});
        world.Frames(20);
        world.player.movement->SetInput(c.input);
        world.Frames(10);
        const glm::vec3 velocity = world.VelocityOver(60);
        EXPECT_NEAR(velocity.x, 4 * c.expected.x, 0.05f);
        EXPECT_NEAR(velocity.z, 4 * c.expected.y, 0.05f);
        EXPECT_TRUE(world.player.movement->Grounded());
    }
}

TEST(CharacterMovement, HoldingJumpJumpsOnceUntilReleasedForTheAntiBunnyHopSteps) {
    PlayerWorld world({.script = [](ScriptedInputSource& s) {
        s.HoldKey(Key::Space, 30, 200);  // held for almost three seconds
        s.HoldKey(Key::Space, 220, 230);
    }});
    int takeOffs = 0;
    bool wasGrounded = true;
    std::vector<uint64_t> frames;
    for (uint64_t frame = 1; frame <= 300; ++frame) {
        world.Frames(1);
        const bool grounded = world.player.movement->Grounded();
        // Counts only the change from ground to air while moving up, so dropping off something or
        // settling at the start is not taken for a jump.
        if (wasGrounded && !grounded && world.player.movement->MoveDirection().y > 0) {
            ++takeOffs;
            frames.push_back(frame);
        }
        wasGrounded = grounded;
    }
    // Has to stop the test on failure, because the next lines index both entries.
    ASSERT_EQ(takeOffs, 2);
    // The key goes down at frame 30, and the next physics step may come a frame later, so a little
    // slack is allowed.
    EXPECT_LE(frames[0], 32u);
    // The key is up from 200 to 220, about 16 physics steps, long enough for the motor to accept a
    // new jump. A motor that repeats while the key is held would take off before 220.
    EXPECT_GE(frames[1], 220u);
}

TEST(CharacterMovement, AirborneWithoutAirControlKeepsItsVelocityAndAccumulatesTheOutsideVelocity) {
    // Without gravity the capsule stays at its height, so it cannot land during the test.
    PlayerWorld world({.motor = [](CharacterMovement& m) { m.m_Gravity = 0; }, .controller = false});
    // High above the ground, so every step is airborne.
    world.player.root->GetTransform().SetPosition(glm::vec3(0, 50, 0));
    world.Frames(1);
    world.player.movement->SetInput({0, 1});
    world.player.movement->SetExternalMovement({0.5f, 0, 0});
    const glm::vec3 first = world.player.movement->MoveDirection();
    world.Frames(30);  // 25 physics steps
    const glm::vec3 later = world.player.movement->MoveDirection();
    EXPECT_FALSE(world.player.movement->Grounded());
    EXPECT_EQ(later.z, 0.0f) << "the input does not steer in the air";
    // The outside velocity is added again in every step while airborne: 25 steps of 0.5 make 12.5.
    EXPECT_NEAR(later.x - first.x, 0.5f * 25, 1e-3f);
}

TEST(CharacterMovement, OverTheSlopeLimitOrOnASlideTagTheCapsuleSlidesDownhill) {
    struct Case {
        const char* name;
        float rampDegrees;
        bool slideOverLimit;
        bool tagged;
        bool slides;
    };
    const std::vector<Case> cases = {
        {"steeper than the limit", 50, true, false, true},
        {"steeper than the limit, sliding switched off", 50, false, false, false},
        {"gentle and tagged Slide", 20, false, true, true},
        {"gentle and untagged", 20, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld world({.motor =
                               [&](CharacterMovement& m) {
                                   m.m_SlideWhenOverSlopeLimit = c.slideOverLimit;
                                   m.m_SlideOnTaggedObjects = true;
                               },
                           .controller = false});
        // A ramp falling towards +x, its top surface through the player's feet.
        platform::BoxCollider& ramp =
            world.Box("Ramp", glm::vec3(0, 10, 0), glm::vec3(30, 1, 10), glm::vec3(0, 0, -c.rampDegrees));
        if (c.tagged)
            ramp.GetSceneObject().SetTag(CharacterMovement::kSlideTag);
        world.player.capsule->SetSlopeLimit(45);
        world.player.root->GetTransform().SetPosition(glm::vec3(0, 12.2f, 0));
        world.Frames(12);
        const glm::vec3 velocity = world.VelocityOver(15);
        // Sliding runs down the slope at the slide speed (12); walking keeps control
        // and at most creeps where the capsule cannot stand.
        const float downhill = 12.0f * std::cos(glm::radians(c.rampDegrees));
        if (c.slides) {
            EXPECT_GT(velocity.x, 0.7f * downhill);
            EXPECT_LT(velocity.x, 1.05f * downhill);
            EXPECT_FALSE(world.player.movement->PlayerControl());
        } else {
            EXPECT_LT(velocity.x, 0.4f * downhill);
            EXPECT_TRUE(world.player.movement->PlayerControl());
        }
    }
}
