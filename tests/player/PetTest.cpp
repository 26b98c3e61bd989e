/*
 * Tests a pet's leg placement and its key-driven walking in a small physics world. BuildPet makes
 * a body with foot targets as its children and, for a walking pet, adds a character controller, an
 * animator and a rope. The leg tests build the pet without a mover and set the body's position by
 * hand before each frame, so they know exactly how far it has moved when they read the feet, the
 * velocity or the tilt. The walking test leaves the movement to scripted keys and reads the result
 * from the animator and the rope.
 */
#include <gtest/gtest.h>

#include <vector>

#include "player/PetMovementController.h"
#include "player/PetProceduralAnimation.h"
#include "support/player/PlayerWorld.h"

using namespace player_test;
using platform::Key;
using platform::ScriptedInputSource;

namespace {

// Borrowed pointers to objects in the world's scene, valid only while that PlayerWorld lives. The
// movement, animator and rope stay null unless the pet was built as walking.
struct Pet {
    platform::SceneObject* root = nullptr;
    PetProceduralAnimation* legs = nullptr;
    PetMovementController* movement = nullptr;
    std::vector<platform::SceneObject*> feet;
    platform::Animator* animator = nullptr;
    platform::SceneObject* rope = nullptr;
};

// A pet whose body carries the legs' foot targets at the corners of a square (or a triangle).
Pet BuildPet(PlayerWorld& world, glm::vec3 at, int legs, bool walking) {
    Pet pet;
    platform::Scene& scene = world.Scene();
    platform::Scene::BuildScope build(scene);
    pet.root = &scene.CreateObject("Pet");
    pet.root->GetTransform().SetPosition(at);
    // Half a unit below the body, so a body at y = 0.5 starts with its feet on the ground at y =
    // 0. The first entries are used in order: three legs take both front corners and the left rear
    // one. More than four legs would read past the end.
    const std::vector<glm::vec3> corners = {
        {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}};
    for (int i = 0; i < legs; ++i) {
        platform::SceneObject& foot = scene.CreateObject("Foot", &pet.root->GetTransform());
        foot.GetTransform().SetLocalPosition(corners[i]);
        pet.feet.push_back(&foot);
    }
    pet.legs = &pet.root->AddComponent<PetProceduralAnimation>();
    for (platform::SceneObject* foot : pet.feet)
        pet.legs->legTargets.push_back(foot);
    pet.legs->smoothness = 1;
    if (walking) {
        auto& mover = pet.root->AddComponent<platform::CharacterController>();
        mover.SetRadius(0.3f);
        mover.SetHeight(0.8f);
        pet.animator = &pet.root->AddComponent<platform::Animator>();
        pet.rope = &scene.CreateObject("Rope", &pet.root->GetTransform());
        pet.movement = &pet.root->AddComponent<PetMovementController>();
        pet.movement->characterMover = &mover;
        pet.movement->rope = {pet.rope};
        pet.movement->character = pet.root;
    }
    return pet;
}

}  // namespace

// The velocity has to fade after a single nudge, yet stay above zero and end below twice
// kMinVelocity. The ASSERT matters because a first reading of zero would leave nothing to fade.
TEST(PetProcedural, AStoppedBodysVelocityShrinksButNeverReachesZero) {
    PlayerWorld world({});
    Pet pet = BuildPet(world, glm::vec3(0, 0.5f, 0), 4, false);
    world.Frames(2);
    pet.root->GetTransform().SetPosition(glm::vec3(0.02f, 0.5f, 0));  // one nudge, then rest
    world.Frames(2);
    const float first = glm::length(pet.legs->Velocity());
    ASSERT_GT(first, 0.0f);
    float last = first;
    for (int frame = 0; frame < 200; ++frame) {
        world.Frames(1);
        const float now = glm::length(pet.legs->Velocity());
        // Equal readings are allowed, since the velocity may level off near its floor.
        EXPECT_LE(now, last);
        last = now;
    }
    EXPECT_GT(last, 0.0f);
    EXPECT_LT(last, 2 * PetProceduralAnimation::kMinVelocity);
}

TEST(PetProcedural, FeetStayPlantedThenOneStepsAtATimeToTheGroundAhead) {
    // One physics step per frame, so the body moves once per step as a walking pet's mover does.
    PlayerWorld world({.frameTime = 0.02f});
    Pet pet = BuildPet(world, glm::vec3(0, 0.5f, 10), 4, false);
    pet.legs->bodyOrientation = false;
    pet.legs->smoothness = 3;  // a step shows between physics steps: raised at 2/4 and 3/4 of the way
    world.Frames(3);
    // Taken before the body moves. The feet are children of the body and would be carried along by
    // the nudge, so an unchanged position means the legs component holds them in the world.
    const glm::vec3 planted = pet.feet[0]->GetTransform().Position();
    pet.root->GetTransform().SetPosition(glm::vec3(0.03f, 0.5f, 10));
    world.Frames(1);
    EXPECT_EQ(pet.legs->LastLegPositions()[0], planted) << "a small lag keeps every foot planted";
    EXPECT_FALSE(pet.legs->Stepping());

    // Walk the body east; feet follow one at a time and land on the ground (y = 0).
    int mostSteppingAtOnce = 0;
    int framesWithALiftedFoot = 0;
    // At 0.05 units a step the body ends at x = 0.03 + 0.05 * 119 = 5.98. A foot left behind would
    // still be near -0.5 or 0.5, well short of the 2.0 asked for below.
    for (int step = 0; step < 120; ++step) {
        pet.root->GetTransform().SetPosition(glm::vec3(0.03f + 0.05f * step, 0.5f, 10));
        world.Frames(1);
        int lifted = 0;
        for (platform::SceneObject* foot : pet.feet)
            lifted += foot->GetTransform().Position().y > 0.01f ? 1 : 0;  // mid-step, 0.07 to 0.1 up
        mostSteppingAtOnce = std::max(mostSteppingAtOnce, lifted);
        framesWithALiftedFoot += lifted > 0 ? 1 : 0;
    }
    // Exactly one also rules out zero, which would mean that no foot was ever seen off the ground.
    EXPECT_EQ(mostSteppingAtOnce, 1);
    EXPECT_GE(framesWithALiftedFoot, 4) << "each foot was seen mid-step";
    for (glm::vec3 foot : pet.legs->LastLegPositions()) {
        EXPECT_GT(foot.x, 2.0f) << "every foot has stepped after the body";
        EXPECT_NEAR(foot.y, 0.0f, 5e-3f);
    }
}

// With either number of legs a front foot reaches the raised box, so the three-legged body stays
// level despite uneven ground, not because the ground is flat.
TEST(PetProcedural, ThreeLegsNeverTiltTheBodyAndFourFollowTheirFeet) {
    for (int legs : {3, 4}) {
        SCOPED_TRACE(legs);
        PlayerWorld world({.frameTime = 0.02f});
        // A step up under the east side: the feet there land higher.
        world.Box("Step", glm::vec3(5.25f, 0.15f, 10), glm::vec3(1.5f, 0.3f, 4));
        Pet pet = BuildPet(world, glm::vec3(0, 0.5f, 10), legs, false);
        world.Frames(2);
        // The body stops at 0.025 * 199 = 4.975. The box spans x from 4.5 to 6 with its top at
        // 0.3, so the east corners at 5.475 are over it and the west corners at 4.475 are still
        // beside it.
        for (int step = 0; step < 200; ++step) {
            pet.root->GetTransform().SetPosition(glm::vec3(0.025f * step, 0.5f, 10));
            world.Frames(1);
        }
        const glm::vec3 up = pet.root->GetTransform().Up();
        if (legs == 3)
            EXPECT_EQ(up, glm::vec3(0, 1, 0));
        else
            EXPECT_LT(up.y, 0.9999f) << "tilted to the plane of its feet";
    }
}

// A miss returns the input point with a zero normal, so a caller must not normalise that normal or
// use it as an up direction. The second probe, over the ground, shows the normal result.
TEST(PetProcedural, AProbeThatFindsNoGroundAnswersTheUnprojectedPoint) {
    PlayerWorld world({});
    const auto [point, normal] =
        PetProceduralAnimation::MatchToSurfaceFromAbove(glm::vec3(500, 3, 500), 1.0f, glm::vec3(0, 1, 0));
    EXPECT_EQ(point, glm::vec3(500, 3, 500));
    EXPECT_EQ(normal, glm::vec3(0.0f));
    const auto [ground, up] =
        PetProceduralAnimation::MatchToSurfaceFromAbove(glm::vec3(1, 0.5f, 1), 1.0f, glm::vec3(0, 1, 0));
    EXPECT_NEAR(ground.y, 0.0f, 1e-4f);
    EXPECT_NEAR(up.y, 1.0f, 1e-4f);
}

// The D key goes down at frame 5 and up at frame 65. The readings come after frame 4, before the
// press, after frame 54, while it is held, and after frame 74, once it is released.
TEST(PetMovement, WalksWithTheKeysAndWithoutInputStandsWhileTheRopeFollowsTheHunt) {
    PlayerWorld world(
        {.script = [](ScriptedInputSource& s) { s.HoldKey(Key::D, 5, 65); }, .controller = false});
    Pet pet = BuildPet(world, glm::vec3(0, 0.6f, 5), 4, true);
    pet.animator->SetBool("isHunting", true);
    world.Frames(4);
    EXPECT_EQ(pet.animator->GetFloat("WalkingSpeed"), 0.0f);
    EXPECT_TRUE(pet.rope->ActiveSelf());
    const glm::vec3 start = pet.root->GetTransform().Position();
    world.Frames(50);
    EXPECT_EQ(pet.animator->GetFloat("WalkingSpeed"), 1.0f);
    EXPECT_GT(pet.root->GetTransform().Position().x - start.x, 3.0f);
    // Hunting ends while the key is still down, so the rope's state is tied to the flag and not to
    // walking.
    pet.animator->SetBool("isHunting", false);
    world.Frames(20);
    EXPECT_EQ(pet.animator->GetFloat("WalkingSpeed"), 0.0f);
    EXPECT_FALSE(pet.rope->ActiveSelf());
}
