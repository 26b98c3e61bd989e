#include "GameScenes.h"
#include "demo/DemoEconomy.h"
#include "demo/DemoScene.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

#include "persistence/SaveImplementation.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/storage/Storage.h"
#include "platform/storage/TempDataFolder.h"

namespace {

nlohmann::ordered_json RunDemo(const std::filesystem::path& folder, double seconds) {
    platform::Storage storage(folder);
    platform::Engine engine;
    app::RegisterComponents();
    platform::SceneLoader& loader = platform::SceneLoader::Of(engine);
    const platform::LoadResult loaded =
        loader.LoadScene(app::AssetsFolder() / "scenes" / app::DemoScene::kFileName);
    EXPECT_TRUE(loaded.ok) << loaded.error;
    engine.RunFor(seconds);
    // Saves are written from a background thread: let the one under way land (or the first one, on
    // a slow machine) before reading the figures.
    auto* save = engine.GetScene().FindObjectOfType<IdleFramework::SaveImplementation>();
    if (!save)
        return {};
    for (int i = 0; i < 2000 && seconds > 1 && (save->IsSaving() || save->SavesWritten() == 0); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine.Step();
    }
    nlohmann::ordered_json report;
    app::AddEconomyToReport(report);
    return report;
}

}  // namespace

TEST(DemoEconomy, EarnsLevelsUpSavesAndContinuesOnTheNextRun) {
    TempDataFolder folder;
    const nlohmann::ordered_json first = RunDemo(folder.Path(), 40);
    EXPECT_EQ(first["records_loaded"], 0);
    EXPECT_GE(first["saves_written"].get<int>(), 1);
    EXPECT_GE(first["level"].get<int>(), 1);

    // The next run starts from what the last save stored, whatever the first run did after it.
    const auto stored = nlohmann::json::parse(folder.ReadRaw("save_data.json"));
    const auto& record = stored["entities"].begin().value()["data"];
    const nlohmann::ordered_json restored = RunDemo(folder.Path(), 0.01);
    EXPECT_EQ(restored["records_loaded"], stored["entities"].size());
    EXPECT_EQ(restored["level"], record["level"]);
    EXPECT_FLOAT_EQ(restored["xp"].get<float>(), record["xp"].get<float>());
    EXPECT_FLOAT_EQ(restored["money"].get<float>(), record["money_amount"].get<float>());
}
