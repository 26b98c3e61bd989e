/*
 * Steps a small player world frame by frame to check a rideable creature, a body part that scales
 * in and out, and a sign that turns to the camera. The riding tests hand the world an input script
 * keyed by frame number, then call Frames() and look at the result, so the running total of frames
 * must stay in step with the script. They share BuildRideable, which wires a creature to the
 * trigger volume that starts a ride. The body part test puts a counting station in the place of a
 * real one.
 */
#include <gtest/gtest.h>

#include "interaction/InteractionTrigger.h"
#include "player/BodyPartController.h"
#include "player/BreedingStation.h"
#include "player/LookAt.h"
#include "player/RidingCreatureController.h"
#include "support/player/PlayerWorld.h"

using namespace player_test;
using platform::Key;
using platform::ScriptedInputSource;

namespace {

struct Rideable {
    RidingCreatureController* riding = nullptr;
    platform::SceneObject* seat = nullptr;
    platform::SceneObject* thirdCam = nullptr;
    platform::Animator* animator = nullptr;
};

// A creature 4 units east of the player, with a seat, a riding camera and a volume the player walks into.
Rideable BuildRideable(PlayerWorld& world) {
    Rideable parts;
    platform::Scene& scene = world.Scene();
    // Stays open until the return, so the riding controller gets its mover, seat and camera while
    // the scope still holds, although AddComponent runs first.
    platform::Scene::BuildScope build(scene);
    platform::SceneObject& creature = scene.CreateObject("Creature");
    creature.GetTransform().SetPosition(glm::vec3(4, 1, 0));
    auto& mover = creature.AddComponent<platform::CharacterController>();
    mover.SetRadius(0.5f);
    mover.SetHeight(1.2f);
    parts.seat = &scene.CreateObject("Seat", &creature.GetTransform());
    parts.seat->GetTransform().SetLocalPosition(glm::vec3(0, 1, 0));
    parts.animator =
        &scene.CreateObject("Model", &creature.GetTransform()).AddComponent<platform::Animator>();
    parts.thirdCam = &scene.CreateObject("RidingCamera");
    parts.thirdCam->SetActive(false);

    platform::SceneObject& volume = scene.CreateObject("Volume", &creature.GetTransform());
    auto& box = volume.AddComponent<platform::BoxCollider>();
    // The volume sits at the creature's own position, so its 4 units reach 2 to each side: a
    // player 4 units away meets it about halfway.
    box.SetSize(glm::vec3(4, 2, 4));
    box.SetIsTrigger(true);
    parts.riding = &creature.AddComponent<RidingCreatureController>();
    parts.riding->characterMover = &mover;
    parts.riding->mountParent = parts.seat;
    parts.riding->thirdCam = parts.thirdCam;
    volume.AddComponent<InteractionTrigger>().controller = parts.riding;
    return parts;
}

}  // namespace

TEST(RidingCreature, ThePlayerMountsSteersTheCreatureAndDismountsThreeUnitsWest) {
    PlayerWorld world({.speed = 5, .script = [](ScriptedInputSource& s) {
                           s.HoldKey(Key::D, 10, 60);    // walk east into the creature's volume
                           s.HoldKey(Key::W, 120, 180);  // ride north
                           s.KeyDown(240, Key::LeftShift);
                       }});
    Rideable creature = BuildRideable(world);
    // Frame 110 lies after D is let go on 60 and before W goes down on 120, so the creature must
    // stand idle.
    world.Frames(110);
    platform::Transform& seat = creature.seat->GetTransform();
    ASSERT_EQ(world.player.root->GetTransform().Parent(), &seat) << "seated";
    EXPECT_EQ(world.player.root->GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(world.player.controller->isActive);
    EXPECT_FALSE(world.player.fov->ActiveSelf());
    EXPECT_TRUE(creature.thirdCam->ActiveSelf());
    EXPECT_TRUE(world.player.animator->GetBool("mount"));
    EXPECT_TRUE(world.player.rope->ActiveSelf());
    EXPECT_EQ(creature.animator->GetInteger("animation"), 0) << "standing without input";

    // Measured ten frames before W goes down; by frame 150 the ride has had about 30 frames to
    // cover the 1.5 units north.
    const glm::vec3 before = creature.riding->GetTransform().Position();
    world.Frames(40);  // frame 150: W held
    EXPECT_GT(creature.riding->GetTransform().Position().z - before.z, 1.5f);
    EXPECT_EQ(creature.animator->GetInteger("animation"), 2);
    world.Frames(40);  // frame 190: released
    EXPECT_EQ(creature.animator->GetInteger("animation"), 0);

    world.Frames(60);  // frame 250: left Shift pressed on 240
    const glm::vec3 creatureAt = creature.riding->GetTransform().Position();
    EXPECT_EQ(world.player.root->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(world.player.controller->isActive);
    EXPECT_FALSE(creature.thirdCam->ActiveSelf());
    EXPECT_FALSE(world.player.animator->GetBool("mount"));
    EXPECT_NEAR(world.Position().x, creatureAt.x - RidingCreatureController::kDismountOffset, 0.3f);
    EXPECT_NEAR(world.Position().z, creatureAt.z, 0.3f);
}

TEST(RidingCreature, KeysAndShiftLeaveACreatureNobodyRidesAlone) {
    PlayerWorld world({.script = [](ScriptedInputSource& s) {
        s.HoldKey(Key::A, 10, 60);  // walking west, away from the creature
        s.KeyDown(30, Key::LeftShift);
    }});
    Rideable creature = BuildRideable(world);
    world.Frames(5);
    // Taken after five frames but before A goes down on frame 10, so movement in the first frames
    // is not counted.
    const glm::vec3 creatureStart = creature.riding->GetTransform().Position();
    world.Frames(70);
    EXPECT_NEAR(glm::distance(creature.riding->GetTransform().Position(), creatureStart), 0.0f, 0.05f);
    // A dismount would put the player three units west of the creature, near x = 1, partway
    // through the walk.
    EXPECT_LT(world.Position().x, -2.0f) << "the player walked on and was not put beside the creature";
}

namespace {

// Is a component so that Build can place it in the scene, and a BreedingStation so that the part
// can call it.
struct CountingStation : platform::Component, BreedingStation {
    void TryToBreed() override { ++attempts; }
    platform::Transform* EggExit() const override { return nullptr; }
    int attempts = 0;
};

}  // namespace

TEST(BodyPart, GrowsInAndAsksItsStationToBreedOnceWhenFullyGrown) {
    PlayerWorld world({});
    auto& station = Build<CountingStation>(world.Scene(), "Station");
    auto& part = Build<BodyPartController>(world.Scene(), "Part", [&](BodyPartController& p) {
        p.timeToScale = 1;
        p.merginController = &station;
    });
    // With a timeToScale of 1 the part is still between 0 and 1 after 30 frames and exactly full
    // after 90; the check at 150 shows that staying full asks for nothing more.
    world.Frames(30);
    EXPECT_EQ(station.attempts, 0);
    EXPECT_GT(part.GetTransform().LocalScale().x, 0.0f);
    EXPECT_LT(part.GetTransform().LocalScale().x, 1.0f);
    world.Frames(60);
    EXPECT_EQ(station.attempts, 1);
    EXPECT_EQ(part.GetTransform().LocalScale(), glm::vec3(1.0f));
    world.Frames(60);
    EXPECT_EQ(station.attempts, 1);

    part.StartSpawing();
    world.Frames(160);
    EXPECT_EQ(part.GetTransform().LocalScale(), glm::vec3(0.0f));
}

TEST(LookAt, WithoutATargetItFacesTheMainCamera) {
    PlayerWorld world({});
    auto& look = Build<LookAt>(world.Scene(), "Sign", [](LookAt& l) { l.rotation = glm::vec3(0, 180, 0); });
    look.GetTransform().SetPosition(glm::vec3(3, 1, 5));
    world.Frames(1);
    // No target was given, so one frame must be enough for the component to take the main camera's
    // object itself.
    ASSERT_EQ(look.target.Get(), &world.camera->GetSceneObject());
    const glm::vec3 toCamera = glm::normalize(world.camera->GetTransform().Position() - glm::vec3(3, 1, 5));
    // The extra half turn shows the sign's front (its -Z) to the camera.
    const glm::vec3 back = -look.GetTransform().Forward();
    EXPECT_NEAR(glm::dot(back, toCamera), 1.0f, 1e-4f);
}
