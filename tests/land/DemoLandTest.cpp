#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "demo/DemoLand.h"
#include "persistence/SaveImplementation.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Layers.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"
#include "platform/storage/TempDataFolder.h"

namespace {

nlohmann::ordered_json RunDemo(platform::Storage& storage, double seconds) {
    platform::Layers::Reset();
    platform::Engine engine;
    engine.AddService<platform::Preferences>(storage);
    app::DemoLand land(engine);
    engine.RunFor(seconds);
    auto* save = engine.GetScene().FindObjectOfType<IdleFramework::SaveImplementation>();
    for (int frame = 0; frame < 1'000'000 && (save->IsSaving() || save->IsDirty()); ++frame) {
        engine.Step();
        std::this_thread::yield();
    }
    engine.Step();
    nlohmann::ordered_json report;
    land.AddLandToReport(report);
    engine.Quit();
    return report;
}

}  // namespace

TEST(DemoLand, TheScriptedWalkBuysTheEastTileAndASecondRunRestoresItWithItsOpenWalls) {
    TempDataFolder folder;
    platform::Storage storage(folder.Path());
    platform::SetLogFile(folder.Path() / "test-log.txt");
    platform::SetLogToStandardError(false);

    const nlohmann::ordered_json first = RunDemo(storage, 10);
    EXPECT_EQ(first["tiles_unlocked"], 2);
    // Both walls between home and the east tile, and the walls of locked tiles that face an owned one
    // (three around home, two beside the east tile): those stay shut from the owned side.
    EXPECT_EQ(first["walls_open"], 7);

    const nlohmann::ordered_json second = RunDemo(storage, 0.1);
    EXPECT_EQ(second["tiles_unlocked"], 2);
    EXPECT_EQ(second["walls_open"], 7);

    platform::SetLogFile({});
    platform::SetLogToStandardError(true);
    platform::Layers::Reset();
}
