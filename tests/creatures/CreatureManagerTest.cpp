/*
 * Checks the manager's bookkeeping of the caught group: who is let in, what the counter shows, in
 * which order followers queue, and how they leave it or come back from a save. Creatures are
 * handed straight to the manager, without sight or catch timer, so each test controls the order of
 * the catches. The queue of captured creatures and the saved count per species are separate
 * records, and the tests compare the two as creatures are caught, restored and handed over.
 */
#include <gtest/gtest.h>

#include "creatures/CreatureFollowState.h"
#include "creatures/CreatureGoToState.h"
#include "creatures/CreatureModel.h"
#include "creatures/CreatureWanderState.h"
#include "creatures/RopeController.h"
#include "platform/physics/Layers.h"
#include "platform/render/ParticleEffect.h"
#include "support/TempDataFolder.h"
#include "support/creatures/CreatureStage.h"

using namespace creaturetest;

namespace {

// Catches in the order given, which becomes the queue order. A creature refused for lack of room
// is passed over silently, so callers check the result themselves.
void CatchAll(CreatureStage& stage, std::initializer_list<CreatureStateController*> creatures) {
    for (CreatureStateController* creature : creatures)
        stage.manager->CaptureCreature(*creature);
}

}  // namespace

TEST(CreatureManager, TheCapacityUpgradeLimitsTheGroupAndTheCounterReadsMaxWhenFull) {
    struct Case {
        float capacity;
        int caught;           // of three tries
        int maxCreatures;     // as the counter shows it
        const char* counter;  // after the third try
    };
    // The limit need not be whole: with 2.5 the counter's maximum is 2, yet a third creature gets
    // in, because two caught are still fewer than 2.5. With 2 the third is refused.
    for (const Case& c :
         {Case{3, 3, 3, "MAX"}, Case{2.5f, 3, 2, "MAX"}, Case{4, 3, 4, "3/4"}, Case{2, 2, 2, "MAX"}}) {
        SCOPED_TRACE(c.capacity);
        CreatureStage stage(
            CreatureStage::With([&](CreatureStage::Settings& s) { s.capacity = c.capacity; }));
        auto& a = stage.Spawn("beetle", {2, 0, 0});
        auto& b = stage.Spawn("beetle", {3, 0, 0});
        auto& d = stage.Spawn("elephant", {4, 0, 0});
        stage.Frames(2);
        CatchAll(stage, {&a, &b, &d});
        EXPECT_EQ(static_cast<int>(stage.manager->capturedCreatures.size()), c.caught);
        EXPECT_EQ(stage.manager->maxNumberOfCreatures(), c.maxCreatures);
        EXPECT_EQ(stage.hud->counter, c.counter);
        // One refresh per try, the refused one included: with capacity 2 there are two catches but
        // still three refreshes.
        EXPECT_EQ(stage.hud->refreshes, 3);
        // The sum covers both species, since the third creature is an elephant.
        const float beetles = stage.Count("beetle").Amount() + stage.Count("elephant").Amount();
        EXPECT_EQ(beetles, static_cast<float>(c.caught));
        // A refused creature stays wild and keeps wandering.
        EXPECT_EQ(d.wasCaptured, c.caught == 3);
        // Caught and wild creatures add up to the three spawned, so a creature is never counted on
        // both sides or lost.
        EXPECT_EQ(stage.manager->WildCreatures().size(), 3u - static_cast<size_t>(c.caught));
    }
}

TEST(CreatureManager, ACatchCountsMovesToCapturedBurstsThrowsTheRopeAndFollows) {
    CreatureStage stage;
    auto& beetle = stage.Spawn("beetle", {3, 0, 0});
    stage.Frames(2);
    // No frame runs between this call and the wait for the rope, so the count, layer, state, burst
    // and rope must all be in place when it returns.
    stage.manager->CaptureCreature(beetle);
    EXPECT_EQ(stage.Count("beetle").Amount(), 1);
    EXPECT_TRUE(beetle.wasCaptured);
    EXPECT_EQ(beetle.GetSceneObject().Layer(), platform::Layers::NameToLayer("Captured"));
    EXPECT_NE(dynamic_cast<CreatureFollowState*>(beetle.CurrentState()), nullptr);
    EXPECT_NE(stage.engine.GetScene().FindObjectOfType<platform::ParticleEffect>(), nullptr);
    auto* rope = stage.engine.GetScene().FindObjectOfType<RopeController>();
    ASSERT_NE(rope, nullptr);
    // The thrown rope hangs under the player's rope parent, or at the top of the scene if the
    // player has none.
    EXPECT_EQ(rope->GetTransform().Parent(),
              stage.player->RopeParent() ? &stage.player->RopeParent()->GetTransform() : nullptr);
    // The rope piece in the hand is hidden while the thrown one is out, so that two are not seen
    // at once.
    EXPECT_FALSE(stage.player->Rope()[1]->ActiveSelf());

    // The rope end reaches the creature in half a second and the rope is gone after 0.6 s, giving the
    // hand its rope back.
    stage.Seconds(0.52);
    // Checked at 0.52 s, between the rope's arrival at 0.5 s and its removal at 0.6 s. The next
    // wait ends at 0.67 s, when the rope object must no longer be found.
    ASSERT_TRUE(rope->target);
    EXPECT_LT(glm::distance(rope->target->GetTransform().Position(), beetle.GetTransform().Position()),
              0.05f);
    stage.Seconds(0.15);
    EXPECT_EQ(stage.engine.GetScene().FindObjectOfType<RopeController>(), nullptr);
    EXPECT_TRUE(stage.player->Rope()[1]->ActiveSelf());
    // Caught ones wear a collar and are led on a leash while they follow; wild ones have neither.
    stage.Frames(1);
    const auto* model = beetle.GetComponent<CreatureModel>();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->Body()->GetTransform().Find(CreatureModel::kCollarName)->Owner().ActiveSelf());
    EXPECT_TRUE(model->LeashShown());
    auto& wild = stage.Spawn("elephant", {4, 0, 4});
    stage.Frames(2);
    EXPECT_FALSE(wild.GetComponent<CreatureModel>()->LeashShown());
    beetle.ChangeState<CreatureGoToState>();
    // The leash follows the creature's state when a frame runs, not at the moment the state
    // changes.
    stage.Frames(1);
    EXPECT_FALSE(model->LeashShown()) << "let go on the way into a pen";
}

TEST(CreatureManager, SavedCountsComeBackAsFollowersInCatalogueOrder) {
    CreatureStage stage(CreatureStage::With([&](CreatureStage::Settings& s) {
        // Given snail first, so the order expected below is not simply the order of this list.
        s.counts = {{"snail", 1}, {"bat", 2}};
    }));
    stage.MovePlayer({1, 0, 1});
    const auto& group = stage.manager->capturedCreatures;
    // Stops the test here if the group has another size, as the lines below index into it.
    ASSERT_EQ(group.size(), 3u);
    // The catalogue lists bats before snails.
    EXPECT_EQ(group[0]->CreatureData()->ID(), "bat");
    EXPECT_EQ(group[1]->CreatureData()->ID(), "bat");
    EXPECT_EQ(group[2]->CreatureData()->ID(), "snail");
    for (const auto& creature : group) {
        EXPECT_TRUE(creature->wasCaptured);
        EXPECT_EQ(creature->GetSceneObject().Layer(), platform::Layers::NameToLayer("Captured"));
        EXPECT_NE(dynamic_cast<CreatureFollowState*>(creature->CurrentState()), nullptr);
    }
    // Their first frame does not send them wandering.
    stage.Frames(3);
    for (const auto& creature : group)
        EXPECT_NE(dynamic_cast<CreatureFollowState*>(creature->CurrentState()), nullptr);
    EXPECT_EQ(stage.Count("bat").Amount(), 2);
    // Followers restored from the counts must not be listed among the wild creatures as well.
    EXPECT_TRUE(stage.manager->WildCreatures().empty());
}

TEST(CreatureManager, FollowersQueueTwoAndAHalfUnitsApartPerPlace) {
    CreatureStage stage(CreatureStage::With([&](CreatureStage::Settings& s) {
        // Leaves room for the three saved beetles, so the capacity plays no part in where they
        // stand.
        s.capacity = 5;
        s.counts = {{"beetle", 3}};
    }));
    stage.MovePlayer({-10, 0, 0});
    // Time for the line to walk up to the player's new place and settle before distances are
    // measured.
    stage.Seconds(8);
    const glm::vec3 player = stage.player->GetTransform().Position();
    const auto& group = stage.manager->capturedCreatures;
    ASSERT_EQ(group.size(), 3u);
    for (size_t i = 0; i < group.size(); ++i) {
        const glm::vec3 p = group[i]->GetTransform().Position();
        const float distance = glm::length(glm::vec2(p.x - player.x, p.z - player.z));
        SCOPED_TRACE(i);
        // Places count from zero, so the followers belong 2.5, 5 and 7.5 units away. They may stop
        // up to 0.6 short, but the check below allows just 0.05 beyond: the first must stand
        // between 1.9 and 2.55.
        EXPECT_NEAR(distance, 2.5f * static_cast<float>(i + 1), 0.6f);
        EXPECT_LE(distance, 2.5f * static_cast<float>(i + 1) + 0.05f);
    }
}

TEST(CreatureManager, ARestartBringsTheCaughtGroupBackFromTheSave) {
    // Declared outside the inner block so that the folder outlives the first stage, which is gone
    // before the second opens the same save.
    TempDataFolder folder;
    {
        CreatureStage first(
            CreatureStage::With([&](CreatureStage::Settings& s) { s.saveFolder = folder.Path(); }));
        auto& beetle = first.Spawn("beetle", {3, 0, 0});
        auto& elephant = first.Spawn("elephant", {-3, 0, 0});
        first.Frames(2);
        // The elephant is caught first, the reverse of the catalogue, so a group restored in catch
        // order would fail below.
        first.manager->CaptureCreature(elephant);
        first.manager->CaptureCreature(beetle);
        ASSERT_TRUE(first.SaveNow());
    }
    CreatureStage second(
        CreatureStage::With([&](CreatureStage::Settings& s) { s.saveFolder = folder.Path(); }));
    const auto& group = second.manager->capturedCreatures;
    ASSERT_EQ(group.size(), 2u);
    // Catalogue order, not the order of the catch.
    EXPECT_EQ(group[0]->CreatureData()->ID(), "beetle");
    EXPECT_EQ(group[1]->CreatureData()->ID(), "elephant");
    EXPECT_EQ(second.Count("beetle").Amount(), 1);
    second.Frames(2);
    EXPECT_NE(dynamic_cast<CreatureFollowState*>(group[0]->CurrentState()), nullptr);
}

TEST(CreatureManager, HandingOverTakesTheAcceptedFollowersInQueueOrderAndLowersTheirCounts) {
    CreatureStage stage(CreatureStage::With([&](CreatureStage::Settings& s) { s.capacity = 6; }));
    auto& beetle1 = stage.Spawn("beetle", {2, 0, 0});
    auto& bat1 = stage.Spawn("bat", {3, 0, 0});
    auto& beetle2 = stage.Spawn("beetle", {4, 0, 0});
    auto& bat2 = stage.Spawn("bat", {5, 0, 0});
    stage.Frames(2);
    CatchAll(stage, {&beetle1, &bat1, &beetle2, &bat2});
    // A count that fell behind the queue (an edited save) stays at none instead of going below it.
    stage.Count("bat").SetAmount(1);

    const auto isBat = [](const CreatureStateController& c) { return c.CreatureData()->ID() == "bat"; };
    const std::vector<CreatureStateController*> handed = stage.manager->HandOverFollowers(isBat);
    // Both bats leave although the count was set to one: the queue decides who goes, not the
    // count. One less two would be minus one, so the count stops at zero.
    EXPECT_EQ(handed, (std::vector<CreatureStateController*>{&bat1, &bat2}));
    EXPECT_EQ(stage.Count("bat").Amount(), 0);
    EXPECT_EQ(stage.Count("beetle").Amount(), 2);
    const auto& queue = stage.manager->capturedCreatures;
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[0].Get(), &beetle1);
    EXPECT_EQ(queue[1].Get(), &beetle2);
    // The second beetle was at index 2, behind a bat, and moves up to 1 once the bats are gone.
    EXPECT_EQ(CreatureManager::CapturedIndex(beetle2), 1) << "the rest close up";
    // With no follower left that matches, the call returns an empty list instead of failing.
    EXPECT_TRUE(stage.manager->HandOverFollowers(isBat).empty());
}
