/*
 * Follows a merge frame by frame: a beetle and an elephant rise, an egg is laid, the parents
 * shrink away, and a hybrid hatches and grows onto the display. The MergeFlow fixture builds the
 * station, restores the pair and notes the clock when onMerge fires; UntilMerging has to succeed
 * before Elapsed is used, since Elapsed reads that moment. The tests then compare step times, or
 * remove the hatchling or the station midway and check the display, the camera and the saved
 * counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "persistence/SavedEntityData.h"
#include "support/shop/ShopStage.h"

using namespace shoptest;

namespace {

constexpr CreatureType kBeetlephant = CreatureType::Beetle | CreatureType::Elephant;
constexpr double kFrame = 1.0 / 60.0;
// From the start of a merge: the parents risen, shrunk away, the breeding time over, the hatch, the
// hybrid grown onto the display.
constexpr double kRisen = 2.0;
constexpr double kShrunk = 3.0;
constexpr double kBred = 4.0;
// 4.0 + 1.2 puts the hatch at 5.2 s, and four seconds of growth put the finished hybrid at 9.2 s.
constexpr double kHatched = kBred + 1.2;
constexpr double kGrown = kHatched + 4.0;

bool OnList(const MergingStationController::CreatureList& list, const CreatureStateController& creature) {
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.Get() == &creature; });
}

// A station that lays a real egg and has a camera for its first merge, with one pair walking in.
struct MergeFlow {
    ShopStage stage;
    // Has to be declared after stage, because station and camera are made from it and members are
    // initialised in declaration order.
    MergingStationController& station = stage.Station(kBeetlephant, "beetlephant", {0, 0, 6}, 1);
    SceneObject& camera = stage.engine.GetScene().CreateObject("Merge camera");
    std::optional<double> mergedAt;

    // Egg, camera and listener are set before Restore, because the restored pair starts the merge.
    // The listener captures this, so a MergeFlow has to stay where it was built.
    MergeFlow() {
        station.egg = Template("Egg", [](SceneObject&) {});
        station.mergeCam = &camera;
        camera.SetActive(false);
        station.onMerge.AddListener([this] { mergedAt = Now(); });
        ShopStage::Restore(station, {{"Beetle", 1}, {"Elephant", 1}});
    }
    double Now() { return stage.engine.GetClock().Time(); }
    SceneObject* Egg() { return stage.engine.GetScene().Find("Egg"); }
    // The hybrid hatched and not on display yet.
    SceneObject* Hatchling() {
        std::vector<CreatureStateController*> creatures;
        stage.engine.GetScene().FindObjectsOfType(creatures);
        for (CreatureStateController* creature : creatures) {
            // A hatchling is already flagged isOnDisplay but joins DisplayedCreatures only when
            // grown, so the two together single it out.
            if (creature->isOnDisplay && !OnList(station.DisplayedCreatures(), *creature))
                return &creature->GetSceneObject();
        }
        return nullptr;
    }
    // Runs frames until the merge has begun; false if it does not within ten seconds.
    bool UntilMerging() {
        for (int frame = 0; frame < 600 && !mergedAt; ++frame)
            stage.Frames(1);
        return mergedAt.has_value();
    }
    // Game seconds since the merge began.
    double Elapsed() { return Now() - *mergedAt; }
    int SavedOnDisplay() const {
        IdleFramework::SavedEntityData record;
        station.SaveState(record);
        return record.GetValue("onDisplay", 0);
    }
    // The pair in its enclosures or its hybrid (counted twice here): a save always holds the merge.
    int SavedMerge() const {
        // While the parents are held the sum is 1 + 1 + 2 * 0 = 2; once the hybrid stands for them
        // it is 0 + 0 + 2 * 1 = 2.
        IdleFramework::SavedEntityData record;
        station.SaveState(record);
        return record.GetValue("Beetle", 0) + record.GetValue("Elephant", 0) +
               2 * record.GetValue("onDisplay", 0);
    }
};

}  // namespace

TEST(MergeFlow, TheStepsOfAMergeFollowEachOtherAtTheirTimes) {
    MergeFlow flow;
    ASSERT_TRUE(flow.UntilMerging());
    EXPECT_TRUE(flow.camera.ActiveSelf());
    std::optional<double> eggLaid, parentsGone, bred, hatched, grown;
    glm::vec3 laidAt{};
    // Keeps the first moment only, so a condition that stays true on later frames does not move
    // the time.
    const auto mark = [&](std::optional<double>& moment, bool happened) {
        if (happened && !moment)
            moment = flow.Elapsed();
    };
    while (flow.Elapsed() < kGrown + 1) {
        flow.stage.Frames(1);
        // Has to come before mark sets eggLaid, otherwise the position on the egg's first frame is
        // missed.
        if (!eggLaid && flow.Egg())
            laidAt = flow.Egg()->GetTransform().Position();
        mark(eggLaid, flow.Egg() != nullptr);
        mark(parentsGone, flow.station.EnclosuredCreatures().empty());
        mark(bred, !flow.station.isMerging);
        mark(hatched, flow.station.MergesDone() == 1);
        mark(grown, !flow.station.DisplayedCreatures().empty());
        // From the parents' disappearance until the hybrid is on display the station counts one
        // creature on its way, through egg and growth alike.
        if (parentsGone && !grown) {
            EXPECT_EQ(flow.station.HatchingCreatures(), 1) << "at " << flow.Elapsed() << " s";
        }
        if (hatched && !grown) {
            EXPECT_FALSE(flow.camera.ActiveSelf());
        }
    }
    const std::pair<const char*, std::optional<double>> expected[] = {{"egg laid", kRisen},
                                                                      {"parents gone", kShrunk},
                                                                      {"bred", kBred},
                                                                      {"hatched", kHatched},
                                                                      {"grown", kGrown}};
    const std::optional<double> measured[] = {eggLaid, parentsGone, bred, hatched, grown};
    for (size_t i = 0; i < std::size(expected); ++i) {
        ASSERT_TRUE(measured[i]) << expected[i].first;
        // Times are read once per frame, so a step may be seen a frame late; 1.5 frames is 0.025
        // s.
        EXPECT_NEAR(*measured[i], *expected[i].second, 1.5 * kFrame) << expected[i].first;
    }
    EXPECT_GT(laidAt.y, 1.0f);       // where the risen parent was
    EXPECT_EQ(flow.Egg(), nullptr);  // hopped, wobbled and gone
    EXPECT_EQ(flow.station.HatchingCreatures(), 0);
    EXPECT_EQ(flow.SavedOnDisplay(), 1);
    EXPECT_FLOAT_EQ(flow.station.DisplayedCreatures().front()->GetTransform().LocalScale().x, 1.0f);
}

TEST(MergeFlow, AHatchlingGoneWhileGrowingNoLongerCountsAndTheNextMergeGoesAhead) {
    for (const bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        MergeFlow flow;
        ASSERT_TRUE(flow.UntilMerging());
        while (flow.station.MergesDone() == 0)
            flow.stage.Frames(1);
        // One second into four of growth, so the hatchling is out but not on display. The four
        // seconds run further down outlast the remaining three, so a growth still going on would
        // have finished.
        flow.stage.Seconds(1);
        ASSERT_EQ(flow.station.HatchingCreatures(), 1);
        SceneObject* hatchling = flow.Hatchling();
        ASSERT_NE(hatchling, nullptr);
        if (destroy)
            flow.stage.engine.GetScene().Destroy(*hatchling);
        else
            hatchling->SetActive(false);
        flow.stage.Seconds(4);
        EXPECT_EQ(flow.station.HatchingCreatures(), 0);
        EXPECT_TRUE(flow.station.DisplayedCreatures().empty());
        EXPECT_EQ(flow.SavedOnDisplay(), 0);

        ShopStage::Restore(flow.station, {{"Beetle", 1}, {"Elephant", 1}});
        EXPECT_TRUE(flow.station.isMerging);
        flow.stage.Seconds(1.5 + kGrown + 0.5);
        EXPECT_EQ(flow.station.DisplayedCreatures().size(), 1u);
        EXPECT_EQ(flow.SavedOnDisplay(), 1);
    }
}

// Switched off at any step, the station stops merging for good but keeps the pair or its hybrid in its
// save, and merges again once back; destroyed, it leaves nothing behind that calls into it.
TEST(MergeFlow, AStationGoneMidMergeEndsItCleanly) {
    struct Case {
        const char* step;
        double at;
    };
    // Each time falls between two milestones: 1.0 before the parents have risen at 2.0, 2.5 before
    // they are gone at 3.0, 3.5 before breeding ends at 4.0, 4.5 before the hatch at 5.2 and 6.0
    // before growth ends at 9.2.
    for (const Case step : {Case{"rising", 1.0}, Case{"shrinking", 2.5}, Case{"parents gone", 3.5},
                            Case{"egg hopping", 4.5}, Case{"hybrid growing", 6.0}}) {
        for (const bool destroy : {false, true}) {
            SCOPED_TRACE(std::string(step.step) + (destroy ? ", destroyed" : ", switched off"));
            MergeFlow flow;
            ASSERT_TRUE(flow.UntilMerging());
            while (flow.Elapsed() < step.at)
                flow.stage.Frames(1);
            Scene& scene = flow.stage.engine.GetScene();
            if (destroy) {
                // From here flow.station refers to a destroyed object, so this branch looks only
                // at the scene and skips the rest. A routine still running would show in the
                // count.
                scene.Destroy(flow.station.GetSceneObject());
                flow.stage.Seconds(kGrown);
                EXPECT_EQ(scene.Find("Egg"), nullptr);
                EXPECT_EQ(scene.Routines().RunningCount(), 0u);
                continue;
            }
            // No frame runs before the next checks, so the station has to end the merge, switch
            // the camera off and keep the save whole within this call.
            flow.station.GetSceneObject().SetActive(false);
            EXPECT_FALSE(flow.station.isMerging);
            EXPECT_FALSE(flow.camera.ActiveSelf());
            EXPECT_EQ(flow.SavedMerge(), 2);
            flow.stage.Seconds(kGrown);
            EXPECT_EQ(scene.Find("Egg"), nullptr);
            EXPECT_EQ(flow.SavedMerge(), 2);

            flow.station.displayMaxCapacity = 2;  // a hatchling out when switched off is on display now
            flow.station.GetSceneObject().SetActive(true);
            flow.stage.Frames(1);
            ShopStage::Restore(flow.station, {{"Beetle", 1}, {"Elephant", 1}});
            EXPECT_TRUE(flow.station.isMerging);
            flow.stage.Seconds(1.5 + kGrown + 0.5);
            // 2 for the interrupted merge plus 2 for the new pair, whether still in enclosures or
            // turned into hybrids.
            EXPECT_EQ(flow.SavedMerge(), 4);
        }
    }
}
