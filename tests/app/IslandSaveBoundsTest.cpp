#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "creatures/CreatureType.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "merging/MergingStationController.h"
#include "persistence/SavedEntityImplementation.h"
#include "support/QuietLog.h"
#include "support/TempDataFolder.h"
#include "support/app/IslandLaunch.h"

namespace {

constexpr const char* kEconomyId = "9b3f6c1e-5a2d-4f7b-8c0e-d41a27e6b953";

MergingStationController& FirstStation(islandtest::IslandLaunch& launch) {
    std::vector<MergingStationController*> stations;
    launch.Scene().FindObjectsOfType(stations, true);
    for (MergingStationController* station : stations) {
        if (HasFlag(station->acceptableCreatures, CreatureType::Beetle))
            return *station;
    }
    throw std::runtime_error("the island has no Beetle station");
}

std::string SavedIdOf(const platform::Component& component) {
    return component.GetSceneObject()
        .GetComponentInParent<IdleFramework::SavedEntityImplementation>(true)
        ->Id();
}

float Count(const char* species) {
    return IdleFramework::IdleManager::Instance()->GetCurrency(species)->Amount();
}

}  // namespace

// Every saved creature becomes a live agent at start: a count edited into the save must not become an
// unbounded amount of work. Followers fill the rope's capacity (two at the start) and the counts follow
// them; the pens and the display are read up to their limits.
TEST(IslandSaveBounds, SavedCreaturesAreRebuiltOnlyUpToWhatTheRopeAndThePensHold) {
    TempDataFolder folder;
    const QuietLog quiet;
    std::string stationId;
    {
        islandtest::IslandLaunch first(folder.Path());
        stationId = SavedIdOf(FirstStation(first));
    }
    nlohmann::json save;
    save["entities"][kEconomyId]["data"] = {
        {"beetle_amount", 2.5}, {"elephant_amount", 1e18}, {"bat_amount", -3}};
    save["entities"][stationId]["data"] = {{"Beetle", -4}, {"Elephant", 1e6}, {"onDisplay", 99}};
    folder.Write("save_data.json", save.dump());

    islandtest::IslandLaunch second(folder.Path());
    second.engine.RunFor(0.5);
    EXPECT_EQ(Count("beetle"), 2);
    EXPECT_EQ(Count("elephant"), 0);
    EXPECT_EQ(Count("bat"), 0);
    EXPECT_EQ(second.Creatures().capturedCreatures.size(), 2u);

    MergingStationController& station = FirstStation(second);
    // No beetle is left to pair with, so nothing merges away.
    EXPECT_EQ(station.EnclosuredCreatures().size(),
              static_cast<size_t>(MergingStationController::kMaxSavedInEnclosure));
    EXPECT_EQ(station.DisplayedCreatures().size(), static_cast<size_t>(station.displayMaxCapacity));
}
