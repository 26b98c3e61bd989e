#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "creatures/CreatureData.h"
#include "creatures/CreatureManager.h"
#include "creatures/CreatureStateController.h"
#include "idle/UpgradeController.h"
#include "land/TileController.h"
#include "merging/MergingStationController.h"
#include "onboarding/OnboardingManager.h"
#include "persistence/SavedEntityData.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "report/RunFigures.h"
#include "support/TempDataFolder.h"
#include "support/app/AutoplayRun.h"

namespace {

// What a restart must bring back: followers, each station's enclosures and display, the tiles, the
// upgrades' levels and where the tutorial stands.
struct Progress {
    int followers = 0;
    // Enclosured, and displayed or hatching, by object name.
    std::map<std::string, std::pair<size_t, size_t>> stations;
    int tiles = 0;
    std::map<std::string, int> upgrades;
    int tutorialIndex = -1;

    bool operator==(const Progress&) const = default;

    static Progress Of(platform::Scene& scene) {
        Progress progress;
        if (const auto* creatures = scene.FindObjectOfType<CreatureManager>(true))
            progress.followers = static_cast<int>(creatures->capturedCreatures.size());
        std::vector<MergingStationController*> stations;
        scene.FindObjectsOfType(stations, true);
        for (const MergingStationController* station : stations) {
            const platform::Transform* parent = station->GetTransform().Parent();
            const std::string name =
                (parent ? parent->Owner().Name() + "/" : "") + station->GetSceneObject().Name();
            // A hybrid still hatching is saved as on display, so a restart shows it there.
            progress.stations[name] = {station->EnclosuredCreatures().size(),
                                       station->DisplayedCreatures().size() + station->HatchingCreatures()};
        }
        std::vector<TileController*> tiles;
        scene.FindObjectsOfType(tiles, true);
        for (const TileController* tile : tiles)
            progress.tiles += tile->Unlocked() ? 1 : 0;
        std::vector<IdleFramework::UpgradeController*> upgrades;
        scene.FindObjectsOfType(upgrades, true);
        for (const IdleFramework::UpgradeController* upgrade : upgrades)
            progress.upgrades[upgrade->GetSceneObject().Name()] = upgrade->CurrentLevel();
        if (const auto* onboarding = scene.FindObjectOfType<OnboardingManager>(true))
            progress.tutorialIndex = onboarding->actionIndex;
        return progress;
    }
};

// The first open station that takes beetles.
MergingStationController* BeetleStation(platform::Scene& scene) {
    std::vector<MergingStationController*> stations;
    scene.FindObjectsOfType(stations);
    for (MergingStationController* station : stations) {
        if (HasFlag(station->acceptableCreatures, CreatureType::Beetle))
            return station;
    }
    return nullptr;
}

// Creatures of a station's species in its enclosures or on the rope.
int HeldFor(const MergingStationController& station, const CreatureManager& creatures) {
    int held = 0;
    auto count = [&](const auto& list) {
        for (const auto& ref : list) {
            const IdleFramework::CreatureData* data = ref ? ref->CreatureData() : nullptr;
            held += data && HasFlag(station.acceptableCreatures, data->CreatureType()) ? 1 : 0;
        }
    };
    count(station.EnclosuredCreatures());
    count(creatures.capturedCreatures);
    return held;
}

void PrintTo(const Progress& progress, std::ostream* out) {
    *out << "followers " << progress.followers << ", tiles " << progress.tiles << ", tutorial "
         << progress.tutorialIndex << ", stations";
    for (const auto& [name, counts] : progress.stations)
        *out << ' ' << name << ' ' << counts.first << '/' << counts.second;
    *out << ", upgrades";
    for (const auto& [name, level] : progress.upgrades)
        *out << ' ' << name << '=' << level;
}

}  // namespace

// A new game played by the bot: the road of one sale and the tutorial to its end, with land bought.
TEST(Autoplay, TheBotFinishesTheTutorial) {
    TempDataFolder folder;
    const nlohmann::ordered_json report = autoplaytest::Play(folder.Path(), 200);
    EXPECT_FALSE(report["first_catch_s"].is_null()) << report.dump();
    EXPECT_FALSE(report["first_sale_s"].is_null()) << report.dump();
    EXPECT_FALSE(report["first_tile_s"].is_null()) << report.dump();
    EXPECT_FALSE(report["tutorial_done_s"].is_null()) << report.dump();
    EXPECT_GE(report["tiles_unlocked"].get<int>(), 3) << report.dump();
    EXPECT_FALSE(report["first_upgrade_s"].is_null()) << report.dump();
}

// After the tutorial nothing points the way any more: the bot goes on catching, merging, taking
// payment and spending what it earned, on its own judgement.
TEST(Autoplay, TheBotKeepsEarningAfterTheTutorial) {
    constexpr int kFramesAfterTutorial = 150 * 60;  // headless frames are 1/60 s
    TempDataFolder folder;
    std::optional<app::RunFigures> atTutorialEnd;
    app::RunFigures last;
    int frame = 0, framesAfter = 0;
    autoplaytest::Play(folder.Path(), 400, 1, {}, true, [&](platform::Scene& scene) {
        // A look every half second is plenty and keeps the run quick.
        if (++frame % 30 == 0) {
            last = app::RunFigures::Read(scene);
            if (!atTutorialEnd && last.tutorialPresent && !last.tutorialRunning)
                atTutorialEnd = last;
        }
        return !atTutorialEnd || ++framesAfter < kFramesAfterTutorial;
    });
    ASSERT_TRUE(atTutorialEnd) << "the tutorial did not end";
    EXPECT_GE(last.sales - atTutorialEnd->sales, 3) << "sales after the tutorial";
    EXPECT_GT(last.caughtTotal, atTutorialEnd->caughtTotal);
    EXPECT_GT(last.tilesUnlocked + last.upgradeLevels,
              atTutorialEnd->tilesUnlocked + atTutorialEnd->upgradeLevels)
        << "nothing bought with the money earned after the tutorial";
}

// A station whose pens hold many merges' worth keeps its display full for long: the bot neither
// hunts its species nor brings it more, and sells what it merges meanwhile.
TEST(Autoplay, TheBotDoesNotHoardForAStockedStation) {
    constexpr int kStocked = 20;  // of each species, well beyond what the bot stocks itself
    constexpr int kFramesAfterStocking = 90 * 60;
    TempDataFolder folder;
    MergingStationController* station = nullptr;
    int heldAtStocking = 0, mostHeld = 0, salesAtStocking = 0, frame = 0, framesAfter = 0;
    app::RunFigures last;
    autoplaytest::Play(folder.Path(), 400, 1, {}, true, [&](platform::Scene& scene) {
        CreatureManager& creatures = *CreatureManager::Instance();
        if (!station && ++frame % 30 == 0) {
            last = app::RunFigures::Read(scene);
            if (last.tutorialPresent && !last.tutorialRunning) {
                station = BeetleStation(scene);
                IdleFramework::SavedEntityData record;
                record.SetValue("Beetle", kStocked);
                record.SetValue("Elephant", kStocked);
                record.SetValue("firstMerge", false);
                station->LoadSavedState(record);
                heldAtStocking = mostHeld = HeldFor(*station, creatures);
                salesAtStocking = last.sales;
            }
            return true;
        }
        if (!station)
            return true;
        mostHeld = std::max(mostHeld, HeldFor(*station, creatures));
        if (++framesAfter % 30 == 0)
            last = app::RunFigures::Read(scene);
        return framesAfter < kFramesAfterStocking;
    });
    ASSERT_NE(station, nullptr) << "the tutorial did not end";
    EXPECT_EQ(mostHeld, heldAtStocking) << "beetles or elephants caught for a stocked station";
    EXPECT_GE(last.sales - salesAtStocking, 2) << "sales while the pens were stocked";
}

// Stopped in the middle and started again on the same folder, the game comes back as it was left and
// the bot plays on from there.
TEST(Autoplay, ARestartedRunContinuesWhereItStopped) {
    TempDataFolder folder;
    Progress stopped;
    autoplaytest::Play(folder.Path(), 110, 3, [&](platform::Scene& scene) { stopped = Progress::Of(scene); });
    ASSERT_GT(stopped.tutorialIndex, 0);

    Progress restored;
    autoplaytest::Play(
        folder.Path(), 3, 3, [&](platform::Scene& scene) { restored = Progress::Of(scene); }, false);
    EXPECT_EQ(restored, stopped);

    Progress continued;
    autoplaytest::Play(folder.Path(), 40, 3,
                       [&](platform::Scene& scene) { continued = Progress::Of(scene); });
    EXPECT_GE(continued.tiles, stopped.tiles);
    EXPECT_GE(continued.tutorialIndex, stopped.tutorialIndex);
    for (const auto& [name, level] : stopped.upgrades)
        EXPECT_GE(continued.upgrades[name], level) << name;
}

TEST(Autoplay, TheSameSeedGivesTheSameReport) {
    auto playOnce = [] {
        TempDataFolder folder;
        nlohmann::ordered_json report = autoplaytest::Play(folder.Path(), 60, 11);
        report.erase("wall_seconds");
        report.erase("sim_speed");
        return report;
    };
    const nlohmann::ordered_json first = playOnce();
    EXPECT_EQ(first.dump(), playOnce().dump());
    EXPECT_FALSE(first["first_catch_s"].is_null()) << first.dump();
}
