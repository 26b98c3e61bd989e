/*
 * Plays one hunt from end to end with the real sight cone instead of a list filled in by hand. A
 * small component steers the player after a beetle, frame by frame, until the beetle is caught,
 * while the loop notes events too short-lived to look for afterwards. The chase is then called off
 * and the beetle must take its place behind the player.
 */
#include <gtest/gtest.h>

#include "creatures/CreatureCaptureController.h"
#include "creatures/CreatureFollowState.h"
#include "creatures/FieldOfView.h"
#include "creatures/RopeController.h"
#include "platform/time/Time.h"
#include "support/creatures/CreatureStage.h"

using namespace creaturetest;

namespace {

// Keeps the player walking at a creature and looking at it, as a player chasing it with the stick would.
struct Chaser : Component {
    // While this is empty the player is left alone, which is how the test ends the chase.
    Ref<CreatureStateController> prey;
    float speed = 5;
    float keepDistance = 2.5f;
    void Update() override {
        if (!prey)
            return;
        glm::vec3 offset = prey->GetTransform().Position() - GetTransform().Position();
        // Height is dropped so that the player turns and walks level, even if the beetle's origin
        // is higher or lower.
        offset.y = 0;
        const float distance = glm::length(offset);
        // Directly on top of the creature there is no direction to take, and dividing by the
        // distance would give invalid numbers.
        if (distance < 1e-3f)
            return;
        GetTransform().SetRotation(LookRotation(offset / distance));
        // The step is cut to what is left, so the player never overshoots: at 60 frames a second a
        // full step is about 0.083, but from 2.52 away it is just 0.02.
        if (distance > keepDistance)
            GetTransform().Translate(offset / distance *
                                     std::min(speed * Time::deltaTime(), distance - keepDistance));
    }
};

}  // namespace

TEST(Hunt, ChasingABeetleWithTheSightConeCatchesItThrowsTheRopeAndItFollows) {
    CreatureStage stage;
    Scene& scene = stage.engine.GetScene();
    stage.AddSight();
    stage.MovePlayer({-8, 0, 0});
    auto& beetle = stage.Spawn("beetle", {0, 0, 0});
    stage.player->GetSceneObject().AddComponent<Chaser>().prey = &beetle;

    bool fled = false;
    bool ropeSeen = false;
    for (int frame = 0; frame < 20 * 60 && !beetle.wasCaptured; ++frame) {
        stage.Frames(1);
        fled = fled || beetle.GetComponent<CreatureCaptureController>()->IsInteracting();
        // Looked for in each frame because the rope removes itself within a second.
        ropeSeen = ropeSeen || scene.FindObjectOfType<RopeController>();
    }
    ASSERT_TRUE(beetle.wasCaptured) << "not caught within 20 s of chasing";
    EXPECT_TRUE(fled);
    EXPECT_EQ(stage.manager->CaughtTotal(), 1);
    EXPECT_EQ(stage.Count("beetle").Amount(), 1);
    stage.Frames(1);
    EXPECT_TRUE(scene.FindObjectOfType<RopeController>() || ropeSeen);
    EXPECT_NE(dynamic_cast<CreatureFollowState*>(beetle.CurrentState()), nullptr);

    // The player walks off; the beetle catches up and keeps to its place in the queue.
    stage.player->GetComponent<Chaser>()->prey = nullptr;
    // The prey is cleared before this move, or the chaser would walk the player straight back to
    // the beetle.
    stage.MovePlayer({-12, 0, 8});
    stage.Seconds(12);
    const glm::vec3 gap = beetle.GetTransform().Position() - stage.player->GetTransform().Position();
    EXPECT_NEAR(glm::length(glm::vec2(gap.x, gap.z)), 2.5f, 0.6f);
}
