/*
 * Plays the demo twice on one data folder and checks that the second run starts from the level, xp
 * and money in the save file. The file is read between the runs, because the second may write it
 * again.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DemoRun.h"
#include "demo/DemoEconomy.h"
#include "support/TempDataFolder.h"

namespace {

nlohmann::ordered_json RunDemo(const std::filesystem::path& folder, double seconds) {
    return demotest::RunDemo(folder, seconds, [](platform::Scene&, nlohmann::ordered_json& report) {
        app::AddEconomyToReport(report);
    });
}

}  // namespace

TEST(DemoEconomy, EarnsLevelsUpSavesAndContinuesOnTheNextRun) {
    TempDataFolder folder;
    const nlohmann::ordered_json first = RunDemo(folder.Path(), 40);
    EXPECT_EQ(first["records_loaded"], 0);
    EXPECT_GE(first["saves_written"].get<int>(), 1);
    EXPECT_GE(first["level"].get<int>(), 1);

    // The next run starts from what the last save stored, whatever the first run did after it.
    const auto stored = nlohmann::json::parse(folder.Read("save_data.json"));
    // Refers into stored, and relies on the first entity being the one with the economy's values.
    const auto& record = stored["entities"].begin().value()["data"];
    // Kept this short so that new earnings don't move the restored figures.
    const nlohmann::ordered_json restored = RunDemo(folder.Path(), 0.01);
    EXPECT_EQ(restored["records_loaded"], stored["entities"].size());
    EXPECT_EQ(restored["level"], record["level"]);
    EXPECT_FLOAT_EQ(restored["xp"].get<float>(), record["xp"].get<float>());
    EXPECT_FLOAT_EQ(restored["money"].get<float>(), record["money_amount"].get<float>());
}
