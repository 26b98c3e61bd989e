/*
 * Runs merging stations on a ShopStage and checks which creatures they take in, when a merge
 * starts and what a save holds. Restore feeds a station by species name and adds to the creatures
 * already there, so a test can bring in pairs one after another. A merge needs one creature of
 * each species and room on the display when it starts; the hybrid then joins the display, from
 * where a customer can buy it.
 */
#include <gtest/gtest.h>

#include "creatures/CreatureGoToState.h"
#include "persistence/SavedEntityData.h"
#include "support/shop/ShopStage.h"

using namespace shoptest;

namespace {

constexpr CreatureType kBeetleElephant = CreatureType::Beetle | CreatureType::Elephant;

// Long enough for a merge from the restore to the hybrid on display: the walk to the centre, the
// breeding time, the hatch delay and the growth.
constexpr double kMergeSeconds = 1.5 + 4 + 1.2 + 4 + 0.5;

}  // namespace

TEST(MergingStation, ThreeBeetlesAndOneElephantMergeOnceAndWaitForAnotherElephant) {
    ShopStage stage;
    MergingStationController& station = stage.Station(kBeetleElephant, "beetlephant", {0, 0, 6});
    stage.Frames(1);
    // Each species of the mix has an enclosure of its own, and -1 marks a species the station does
    // not take.
    EXPECT_EQ(station.GetEnclosureIndex(CreatureType::Beetle), 0);
    EXPECT_EQ(station.GetEnclosureIndex(CreatureType::Elephant), 1);
    EXPECT_EQ(station.GetEnclosureIndex(CreatureType::Bat), -1);

    ShopStage::Restore(station, {{"Beetle", 3}, {"Elephant", 1}});
    // Three beetles and one elephant make one pair, as the scarcer species sets the number.
    EXPECT_EQ(station.numberOfPairs(), 1);
    EXPECT_TRUE(station.isMerging);
    EXPECT_EQ(ShopStage::Ids(station.BreedingCreatures()), (std::vector<std::string>{"beetle", "elephant"}));

    stage.Seconds(kMergeSeconds);
    EXPECT_FALSE(station.isMerging);
    EXPECT_EQ(ShopStage::Ids(station.EnclosuredCreatures()), (std::vector<std::string>{"beetle", "beetle"}));
    EXPECT_EQ(ShopStage::Ids(station.DisplayedCreatures()), (std::vector<std::string>{"beetlephant"}));
    EXPECT_TRUE(station.DisplayedCreatures().front()->isOnDisplay);
    EXPECT_FALSE(station.firstMerge);
    EXPECT_EQ(station.numberOfPairs(), 0);

    // Another elephant walks in and the next merge starts.
    ShopStage::Restore(station, {{"Elephant", 1}});
    EXPECT_TRUE(station.isMerging);
}

TEST(MergingStation, TheDisplayLimitIsCheckedOnlyWhenAMergeStarts) {
    ShopStage stage;
    MergingStationController& full = stage.Station(kBeetleElephant, "beetlephant", {-6, 0, 6}, 2);
    MergingStationController& roomy = stage.Station(kBeetleElephant, "beetlephant", {6, 0, 6}, 2);
    ShopStage::Restore(full, {{"onDisplay", 2}});
    ShopStage::Restore(roomy, {{"onDisplay", 1}});
    stage.Frames(1);

    ShopStage::Restore(full, {{"Beetle", 1}, {"Elephant", 1}});
    EXPECT_FALSE(full.isMerging);
    // Two merges start while one hybrid is on display: the second at the first's egg hop, before the
    // first hybrid has joined the display.
    ShopStage::Restore(roomy, {{"Beetle", 2}, {"Elephant", 2}});
    EXPECT_TRUE(roomy.isMerging);
    // Long enough for both merges. The limit of 2 is passed in the end: one hybrid from the start
    // plus two hatched make 3, since neither merge met a full display when it began.
    stage.Seconds(2 * kMergeSeconds);
    EXPECT_FALSE(full.isMerging);
    EXPECT_EQ(full.DisplayedCreatures().size(), 2u);
    EXPECT_EQ(roomy.DisplayedCreatures().size(), 3u);
    EXPECT_TRUE(roomy.EnclosuredCreatures().empty());
}

TEST(MergingStation, APairWaitingBehindAFullDisplayMergesAsSoonAsACustomerBuys) {
    ShopStage stage;
    MergingStationController& station = stage.Station(kBeetleElephant, "beetlephant", {0, 0, 4}, 1);
    stage.Shop({&station}, 1000);
    ShopStage::Restore(station, {{"onDisplay", 1}, {"firstMerge", 0}});
    stage.Frames(1);

    // The second sale shows that the cycle repeats: the merge after the first sale fills the
    // single place again, so the next pair has to wait too.
    for (int sale : {1, 2}) {
        ShopStage::Restore(station, {{"Beetle", 1}, {"Elephant", 1}});
        stage.Seconds(kMergeSeconds);
        ASSERT_FALSE(station.isMerging) << "sale " << sale << ": the display is full";

        CustomerStateController& buyer = stage.Customer();
        // Gives the customer up to 1800 frames, 30 s at 60 frames a second, to reach a purchase.
        for (int frame = 0; frame < 30 * 60 && !buyer.CreatureBought(); ++frame)
            stage.Frames(1);
        ASSERT_TRUE(buyer.CreatureBought()) << "sale " << sale;
        stage.Frames(2);
        EXPECT_TRUE(station.isMerging) << "sale " << sale;
        stage.Seconds(kMergeSeconds);
        EXPECT_EQ(station.DisplayedCreatures().size(), 1u) << "sale " << sale;
        EXPECT_TRUE(station.EnclosuredCreatures().empty()) << "sale " << sale;
    }
}

TEST(MergingStation, WalkingInTakesTheAcceptedFollowersAndTheRestCloseUp) {
    ShopStage stage;
    MergingStationController& station = stage.Station(kBeetleElephant, "beetlephant", {0, 0, 8});
    ShopStage::Restore(station, {{"Elephant", 1}, {"onDisplay", 1}, {"firstMerge", 0}});
    for (const char* id : {"beetle", "bat", "beetle", "snail", "bat"})
        stage.Follower(id);
    EXPECT_EQ(stage.Count("beetle").Amount(), 2);
    stage.Seconds(1);

    stage.MovePlayer({0, 0, 8});
    // Three frames let the station take the followers in but are too few for the walk, so the last
    // beetle still carries its CreatureGoToState.
    stage.Frames(3);
    std::vector<std::string> following;
    for (const auto& creature : stage.manager->capturedCreatures)
        following.push_back(creature->CreatureData()->ID());
    EXPECT_EQ(following, (std::vector<std::string>{"bat", "snail", "bat"}));
    EXPECT_EQ(ShopStage::Ids(station.EnclosuredCreatures()),
              (std::vector<std::string>{"elephant", "beetle", "beetle"}));
    EXPECT_EQ(stage.Count("beetle").Amount(), 0);
    EXPECT_EQ(stage.Count("bat").Amount(), 2);
    EXPECT_TRUE(station.EnclosuredCreatures().back()->GetComponent<CreatureGoToState>());

    // Saved while the beetles walk in: they count as in their enclosure, keys in species order.
    IdleFramework::SavedEntityData record;
    station.SaveState(record);
    std::vector<std::pair<std::string, int>> saved;
    // firstMerge is read as a bool and the counts as ints, then all land in one list of ints.
    // Comparing lists checks the order of the keys as well as their values.
    for (const auto& [key, value] : record.data)
        saved.emplace_back(key, key == "firstMerge" ? value.As<bool>() : value.As<int>());
    EXPECT_EQ(saved, (std::vector<std::pair<std::string, int>>{
                         {"None", 0}, {"Beetle", 2}, {"Elephant", 1}, {"onDisplay", 1}, {"firstMerge", 0}}));

    // Walking in again with nothing accepted following changes nothing.
    stage.MovePlayer(ShopStage::kAway);
    // The player has to leave first, so that coming back counts as a new entry.
    stage.Frames(3);
    stage.MovePlayer({0, 0, 8});
    stage.Frames(3);
    EXPECT_EQ(stage.manager->capturedCreatures.size(), 3u);
}

// Makes no restart; it examines the record a save would write at moments spread over the whole
// merge.
TEST(MergingStation, AMergeInProgressIsNeverLostToARestart) {
    ShopStage stage;
    MergingStationController& station = stage.Station(kBeetleElephant, "beetlephant", {0, 0, 6});
    ShopStage::Restore(station, {{"Beetle", 1}, {"Elephant", 1}});
    auto held = [&] {
        IdleFramework::SavedEntityData record;
        station.SaveState(record);
        return record.GetValue("Beetle", 0) + record.GetValue("Elephant", 0) +
               2 * record.GetValue("onDisplay", 0);
    };
    // Parents (one each) or the hybrid (counted twice here): the record always holds the merge.
    for (double t = 0; t < kMergeSeconds; t += 0.25) {
        // Sampled every quarter second, 45 times from 0 to 11.0 s, so the walk, the egg and the
        // growing hybrid are each caught. A hybrid saved too late would give 0 here, and one saved
        // beside its parents 4.
        EXPECT_EQ(held(), 2) << "at " << t << " s";
        stage.Seconds(0.25);
    }
    EXPECT_EQ(station.DisplayedCreatures().size(), 1u);
}
