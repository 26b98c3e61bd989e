/*
 * Plays a small idle economy, stores it, and starts a second launch on the same folder to see what
 * comes back. IdleLaunch builds the scene with its save component, and SaveNow drives the engine
 * until a new save is stored. The tests end the first launch before they read or edit
 * save_data.json, then build the second one and step it once before looking at the loaded values.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "idle/LevelModifierController.h"
#include "idle/UpgradeController.h"
#include "persistence/SaveCheck.h"
#include "persistence/SaveImplementation.h"
#include "persistence/SavedEntityImplementation.h"
#include "platform/storage/Storage.h"
#include "support/QuietLog.h"
#include "support/TempDataFolder.h"
#include "support/idle/IdleFixture.h"

using namespace IdleFramework;
using idletest::Build;

namespace {

// One launch of a small economy that keeps its save in the data folder.
struct IdleLaunch {
    // Members are destroyed in reverse order, so the storage outlives the engine and the scene
    // objects in it.
    platform::Storage storage;
    platform::Engine engine;
    SaveImplementation* save = nullptr;
    IdleManager* manager = nullptr;
    CurrencyController* money = nullptr;
    CurrencyController* gems = nullptr;
    UpgradeController* speed = nullptr;

    explicit IdleLaunch(const std::filesystem::path& folder) : storage(folder) {
        platform::Scene& scene = engine.GetScene();
        platform::Scene::BuildScope build(scene);
        save = &Build<SaveImplementation>(scene, "Save",
                                          [](auto& s) { s.saveLocation = SaveLocation::DataFile; });
        auto& entity = Build<SavedEntityImplementation>(
            scene, "Economy", [](auto& e) { e.id = "2d0c7f3a-91b4-4e6d-a5c8-0f1e2d3c4b5a"; });
        // The currencies, the upgrade and the manager hang under the entity, so their values end
        // up together in its one record, keyed by the id above.
        platform::Transform* parent = &entity.GetTransform();
        money = &Build<CurrencyController>(
            scene, "Money",
            [](auto& c) {
                c.prefix = "money";
                c.amount = 50;
            },
            parent);
        gems = &Build<CurrencyController>(
            scene, "Gems", [](auto& c) { c.prefix = "gems"; }, parent);
        speed = &Build<UpgradeController>(
            scene, "Speed",
            [](auto& u) {
                u.prefix = "speed";
                u.basePrice = 100;
            },
            parent);
        auto& requirement = Build<LevelModifierController>(scene, "Xp", [](auto& m) {
            m.baseModifier = 100;
            m.modifierIncrease = 0;
        });
        // Built last because its setup reads the pointers assigned above, which would still be
        // null earlier.
        manager = &Build<IdleManager>(
            scene, "Idle",
            [&](IdleManager& m) {
                m.saveImplementation = save;
                m.levelModifier = &requirement;
                m.currencies = {money, gems};
                m.upgrades = {speed};
            },
            parent);
    }

    // Runs past the next periodic check and until its text is stored.
    bool SaveNow() {
        const auto written = save->SavesWritten();
        engine.RunFor(SaveImplementation::kSaveCheckSeconds + 0.1);
        // The check runs on engine time, but the text may be stored a little later in real time,
        // hence the sleep between steps. The limit of 2000 rounds, at least two seconds of
        // sleeping, turns a save that does not arrive into false instead of a hang.
        for (int frame = 0; frame < 2000 && save->SavesWritten() == written; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine.Step();
        }
        return save->SavesWritten() > written;
    }
};

}  // namespace

TEST(IdleSave, MoneyLevelExperienceAndUpgradesComeBackOnTheNextLaunch) {
    TempDataFolder folder;
    {
        // The block ends this launch before the file is read, while the folder outlives both
        // launches.
        IdleLaunch first(folder.Path());
        first.engine.Step();
        EXPECT_EQ(first.save->RecordsLoaded(), 0u);
        EXPECT_EQ(first.money->Amount(), 50);  // the authored start on the first launch
        EXPECT_EQ(first.manager->CurrentLevel(), 0);
        EXPECT_EQ(first.manager->CurrentXp(), 0);

        first.money->SetAmount(1234.5f);
        first.gems->AddAmount(7);
        // The upgrade costs its base price of 100, so 1234.5 - 100 leaves the 1134.5 expected in
        // the save.
        first.speed->Upgrade();
        first.manager->AddXp(100);
        // The first 100 experience meets the requirement exactly and is used up by the level-up,
        // so the 12.5 added next is all that is stored under xp.
        first.manager->LevelUp();
        first.manager->AddXp(12.5f);
        ASSERT_TRUE(first.SaveNow());
    }
    const std::string text = folder.Read("save_data.json");
    EXPECT_NE(text.find("\"money_amount\":1134.5"), std::string::npos) << text;
    EXPECT_NE(text.find("\"speed_level\":1"), std::string::npos) << text;
    EXPECT_NE(text.find("\"xp\":12.5"), std::string::npos) << text;
    EXPECT_NE(text.find("\"level\":1"), std::string::npos) << text;

    {
        IdleLaunch second(folder.Path());
        second.engine.Step();
        // One record, because all the values belong to the single saved entity; the loaded balance
        // replaces the authored 50.
        EXPECT_EQ(second.save->RecordsLoaded(), 1u);
        EXPECT_EQ(second.money->Amount(), 1134.5f);
        EXPECT_EQ(second.gems->Amount(), 7);
        EXPECT_EQ(second.speed->Level(), 1);
        EXPECT_EQ(second.speed->CurrentPrice(), 100);
        EXPECT_EQ(second.manager->CurrentLevel(), 1);
        EXPECT_EQ(second.manager->CurrentXp(), 12.5f);
        EXPECT_FALSE(second.manager->LevelLocked());
    }
}

TEST(IdleSave, ABalanceEditedIntoTheSaveIsTheOneTheGameStartsFrom) {
    TempDataFolder folder;
    {
        IdleLaunch first(folder.Path());
        first.engine.Step();
        first.money->SetAmount(10);
        ASSERT_TRUE(first.SaveNow());
    }
    std::string text = folder.Read("save_data.json");
    // A whole balance is written with a decimal part, 10 as 10.0. The replacement below is a plain
    // integer and has to load as well.
    const std::string stored = "\"money_amount\":10.0";
    // Without a match find gives npos, and replace throws on that position, so the test has to
    // stop here.
    ASSERT_NE(text.find(stored), std::string::npos) << text;
    text.replace(text.find(stored), stored.size(), "\"money_amount\":777");
    folder.Write("save_data.json", text);

    IdleLaunch second(folder.Path());
    second.engine.Step();
    EXPECT_EQ(second.money->Amount(), 777);
}

// An edited or damaged save may hold numbers no play reaches: each is read as the nearest one the game
// accepts, with a log line, and save-check lists the same values; the rest of the save is kept.
TEST(IdleSave, NumbersOutsideWhatTheGameAcceptsAreReadAsTheNearestAcceptedOne) {
    // The stored values are JSON text. 3e38 still fits in a float and 2147483647 in a 32-bit int,
    // so both are readable numbers that merely exceed the game's own limits.
    const struct {
        const char* key;
        const char* stored;
        float read;
    } cases[] = {
        {"money_amount", "-1e30", 0},
        {"gems_amount", "3e38", 1e15f},
        {"speed_level", "-7", 0},
        {"level", "2147483647", IdleManager::kUnboundedMaxLevel},
        {"xp", "-3", 0},
    };
    TempDataFolder folder;
    {
        IdleLaunch first(folder.Path());
        first.engine.Step();
        first.money->SetAmount(10);
        ASSERT_TRUE(first.SaveNow());
    }
    nlohmann::json save = nlohmann::json::parse(folder.Read("save_data.json"));
    // A reference into the parsed document, so the edits below change what dump() writes back.
    nlohmann::json& record = save["entities"]["2d0c7f3a-91b4-4e6d-a5c8-0f1e2d3c4b5a"]["data"];
    for (const auto& edit : cases)
        record[edit.key] = nlohmann::json::parse(edit.stored);
    const std::filesystem::path file = folder.Write("save_data.json", save.dump());

    // Set up before the second launch, so the lines logged while it loads land in test.log.
    const QuietLog quiet(folder.Path() / "test.log");
    IdleLaunch second(folder.Path());
    std::ostringstream check;
    // Values out of range are listed but do not make the check fail: it still returns 0.
    EXPECT_EQ(SaveCheck(file, check, second.save), 0);
    second.engine.Step();
    EXPECT_EQ(second.money->Amount(), 0);
    EXPECT_EQ(second.gems->Amount(), 1e15f);
    EXPECT_EQ(second.speed->Level(), 0);
    EXPECT_EQ(second.manager->CurrentLevel(), IdleManager::kUnboundedMaxLevel);
    EXPECT_EQ(second.manager->CurrentXp(), 0);
    const std::string log = folder.Read("test.log");
    for (const auto& edit : cases) {
        // The opening quote is part of the match, so a line about speed_level cannot pass for one
        // about level.
        const std::string said = "key \"" + std::string(edit.key) + "\"";
        EXPECT_NE(log.find(said), std::string::npos) << log;
        EXPECT_NE(check.str().find("out of range: entity \"2d0c7f3a-91b4-4e6d-a5c8-0f1e2d3c4b5a\", " + said),
                  std::string::npos)
            << check.str();
    }
}
