/*
 * Makes a save manager fail twice at turning its data into text, then lets it succeed, and checks
 * the stored file, the counters and the log. failWrites is the switch: while it is set,
 * WriteSaveText throws. FlakyManager numbers each collection of data, so the version in the file
 * tells which attempt was stored.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "persistence/SaveManager.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/Storage.h"
#include "support/QuietLog.h"
#include "support/TempDataFolder.h"

namespace flaky {

using namespace IdleFramework;

// Atomic, so the text may be produced on another thread than the one that flips the switch.
std::atomic<bool> failWrites{false};

// Save data whose text cannot be produced while failWrites is set.
struct FlakyData {
    OrderedMap<std::shared_ptr<SavedEntityData>> entities;
    int version = 0;
};

std::string WriteSaveText(const FlakyData& data) {
    if (failWrites)
        throw std::runtime_error("out of memory");
    return "version " + std::to_string(data.version);
}
void ReadSaveText(std::string_view, FlakyData&) {}

struct FlakyManager : SaveManager<FlakyData> {
    int collected = 0;
    void OnInit() override {}
    // Counts the attempts whose text fails too, as the data is collected before the text is
    // produced.
    void OnSaveData(FlakyData& data) override { data.version = ++collected; }
    void OnLoadData(FlakyData&) override {}
    void OnFixData(FlakyData&) override {}
};

}  // namespace flaky

TEST(SaveManager, ATextThatCannotBeProducedKeepsTheStoredSaveAndIsTriedAgain) {
    using namespace flaky;
    TempDataFolder folder;
    platform::Storage storage(folder.Path());
    const QuietLog quiet(folder.Path() / "test-log.txt");
    folder.Write("save_data.json", "version 0");
    {
        platform::Engine engine;
        auto& manager = engine.GetScene().CreateObject("Save").AddComponent<FlakyManager>();
        manager.saveLocation = SaveLocation::DataFile;
        engine.Step();
        manager.LoadData();

        // Goes 0.1 seconds beyond one check interval so that a check falls due, then steps until
        // the save has ended.
        auto runPastCheck = [&] {
            engine.RunFor(FlakyManager::kSaveCheckSeconds + 0.1);
            while (manager.IsSaving()) {
                engine.Step();
                std::this_thread::yield();
            }
        };
        failWrites = true;
        manager.SetDirty();
        runPastCheck();
        runPastCheck();
        EXPECT_EQ(manager.collected, 2);  // the next check tried again
        EXPECT_TRUE(manager.IsDirty());
        EXPECT_EQ(manager.SavesWritten(), 0u);
        EXPECT_EQ(folder.Read("save_data.json"), "version 0");

        failWrites = false;
        // No new SetDirty is needed, because the failed saves left the manager dirty; this third
        // collection stores version 3.
        runPastCheck();
        EXPECT_EQ(manager.SavesWritten(), 1u);
        EXPECT_FALSE(manager.IsDirty());
        EXPECT_EQ(folder.Read("save_data.json"), "version 3");
    }
    std::string log = folder.Read("test-log.txt");
    auto first = log.find("could not be written as text (out of memory); the stored text is kept");
    EXPECT_NE(first, std::string::npos) << log;
    // Two attempts failed but one message is expected; searching from first + 1 finds a repeat
    // without matching the first again.
    EXPECT_EQ(log.find("could not be written as text", first + 1), std::string::npos) << log;
}
