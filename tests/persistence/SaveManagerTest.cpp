#include "support/persistence/SaveFixture.h"

#include "persistence/SaveHealth.h"
#include "persistence/SaveStore.h"
#include "persistence/SaveText.h"

using namespace savetest;

namespace {

// Used only in stored text: no entity in these scenes has this id.
const std::string kGone = "16fd2706-8baf-433b-82eb-8c7fada847da";

// Runs its tests once for each save location, which they read with GetParam().
class SaveLocations : public SaveFixture, public ::testing::WithParamInterface<SaveLocation> {};

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothLocations, SaveLocations,
                         ::testing::Values(SaveLocation::KeyValueStore, SaveLocation::DataFile),
                         [](const auto& location) {
                             return location.param == SaveLocation::DataFile ? "DataFile" : "KeyValueStore";
                         });

TEST_P(SaveLocations, FirstLaunchRestoresDefaultsAndTheNextLaunchContinues) {
    Launch(GetParam(), {{kA}, {kB}});
    engine->Step();
    EXPECT_TRUE(save->IsLoaded());
    EXPECT_EQ(counters[0]->restores, 1);
    EXPECT_EQ(counters[0]->amount, 0.5f);
    // The load calls the listeners even with nothing stored; GetValue then returns the defaults
    // passed to it, so the amount stays 0.5, and loading alone writes nothing.
    EXPECT_EQ(Stored(GetParam()), "");

    // Change also sets the amount to half the level, hence the 1.5 in the text below.
    counters[0]->Change(3);
    RunPastCheck();
    // A record for the marked entity, an empty one for the other.
    EXPECT_EQ(Stored(GetParam()), R"({"entities":{")" + kA +
                                      R"(":{"data":{"c_level":3,"c_amount":1.5,"unlocked":false}},")" + kB +
                                      R"(":{"data":{}}}})");
    EXPECT_EQ(save->SavesWritten(), 1u);
    // The two entries must be adjacent: one load, then one save, with nothing logged between them.
    EXPECT_NE(LogText().find("[SaveManager::LoadData] save_data\n[SaveManager::SaveData] save_data\n"),
              std::string::npos);
    // The store that was not chosen must stay untouched.
    if (GetParam() == SaveLocation::DataFile) {
        EXPECT_FALSE(platform::Preferences::Current().HasKey("save_data"));
    } else {
        EXPECT_FALSE(folder.Read("save_data.json").size());
    }

    Launch(GetParam(), {{kA}, {kB}});
    engine->Step();
    // The empty record of kB counts as well.
    EXPECT_EQ(save->RecordsLoaded(), 2u);
    EXPECT_EQ(counters[0]->level, 3);
    EXPECT_EQ(counters[0]->amount, 1.5f);
}

TEST_F(SaveFixture, RecordsOfEntitiesNoLongerInTheSceneSurviveEverySave) {
    // The odd number forms and the order of the keys are deliberate. The record is compared as
    // text, so a save that parsed 1E5 and printed it in another form would fail.
    const std::string orphan = R"(")" + kGone + R"(":{"data":{"amount":0.1,"odd":1E5,"Bat":2}})";
    folder.Write("save_data.json", R"({"entities":{)" + orphan + R"(,")" + kA + R"(":{"data":{}}}})");
    Launch(SaveLocation::DataFile, {{kA}});
    for (int level = 1; level <= 3; ++level) {
        // In the first pass this comes before the load has run; the mark still counts, which gives
        // three saves for three passes.
        counters[0]->Change(level);
        RunPastCheck();
        EXPECT_NE(folder.Read("save_data.json").find(R"({"entities":{)" + orphan + ","), std::string::npos)
            << folder.Read("save_data.json");
    }
    EXPECT_EQ(save->SavesWritten(), 3u);
}

TEST_F(SaveFixture, AHandWrittenSaveLoadsAndSavesBackToTheSameText) {
    const std::string text = R"({"entities":{")" + kA +
                             R"(":{"data":{"c_level":4,"c_amount":12.5,"unlocked":true}},")" + kB +
                             R"(":{"data":{"c_level":7.5,"c_amount":3,"unlocked":false}}}})";
    folder.Write("save_data.json", text);
    Launch(SaveLocation::DataFile, {{kA}, {kB}});
    engine->Step();
    EXPECT_EQ(counters[0]->level, 4);
    EXPECT_EQ(counters[0]->amount, 12.5f);
    EXPECT_TRUE(counters[0]->unlocked);
    // The stored 7.5 is read as an int and comes out as 8, so it is rounded and not cut off.
    EXPECT_EQ(counters[1]->level, 8);
    EXPECT_EQ(counters[1]->amount, 3.0f);

    // Saving with nothing changed: records of entities that are not dirty stay exactly as loaded.
    save->SetDirty();
    RunPastCheck();
    EXPECT_EQ(save->SavesWritten(), 1u);
    // The second counter now holds 8, yet the text still says 7.5: only the manager was marked, so
    // no counter's values were written into its record.
    EXPECT_EQ(folder.Read("save_data.json"), text);
}

TEST_F(SaveFixture, AMarkDuringASaveLeadsToOneMoreSaveAtTheNextCheck) {
    Launch(SaveLocation::DataFile, {{kA}});
    engine->Step();
    // The load's check of the stored values asks every listener what it writes, once.
    const int loadChecks = counters[0]->saves;
    counters[0]->Change(1);
    // Up to the check that starts the save; its text is stored at a later task pass.
    while (!save->IsSaving())
        engine->Step();
    // Comes too late for the running save, whose text keeps level 1, and must leave a mark that
    // outlives it.
    counters[0]->Change(2);
    EXPECT_TRUE(save->IsDirty());
    FinishSave();
    EXPECT_EQ(save->SavesWritten(), 1u);
    // The running save asked the counter for its values once; the second Change did not make it
    // ask again.
    EXPECT_EQ(counters[0]->saves - loadChecks, 1);
    EXPECT_TRUE(save->IsDirty());
    EXPECT_NE(folder.Read("save_data.json").find(R"("c_level":1,)"), std::string::npos);

    RunPastCheck();
    EXPECT_EQ(save->SavesWritten(), 2u);
    EXPECT_FALSE(save->IsDirty());
    EXPECT_NE(folder.Read("save_data.json").find(R"("c_level":2,)"), std::string::npos);
}

// A save asked for while another is being written follows as soon as that one is stored, well before
// the next periodic check; quitting before then stores it too.
TEST_F(SaveFixture, ASaveAskedForDuringASaveRunsWhenThatOneEnds) {
    const struct {
        const char* what;
        bool quit;
        int level;
    } cases[] = {{"playing on", false, 2}, {"quitting", true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Launch(SaveLocation::DataFile, {{kA}});
        engine->Step();
        counters[0]->Change(1);
        while (!save->IsSaving())
            engine->Step();
        counters[0]->Change(c.level);
        Save::SetDirty(counters[0], true);
        if (c.quit) {
            engine->Quit();
        } else {
            // The running save ends at the next frame, the asked one a save's allowance later.
            for (int frame = 0; frame < Save::kSaveFramesAllowed + 10 && save->SavesWritten() < 2; ++frame)
                engine->Step();
            EXPECT_EQ(save->SavesWritten(), 2u);
            EXPECT_FALSE(save->IsSaving() || save->IsDirty());
        }
        EXPECT_NE(folder.Read("save_data.json").find("\"c_level\":" + std::to_string(c.level) + ","),
                  std::string::npos)
            << folder.Read("save_data.json");
    }
}

TEST_F(SaveFixture, NothingIsSavedBeforeTheLoadWhateverTheOrderOfFirstFrames) {
    const std::string text = R"({"entities":{")" + kA + R"(":{"data":{"c_level":9}}}})";
    folder.Write("save_data.json", text);
    // The entity is marked at creation, and the load comes only after two periodic checks.
    Launch(SaveLocation::DataFile, {{kA, false, true}}, 2 * Save::kSaveCheckSeconds + 0.5f);
    // Stops 0.1 s past the second check and 0.4 s before the load, so both checks have met a
    // marked entity and had to leave the file alone.
    engine->RunFor(2 * Save::kSaveCheckSeconds + 0.1);
    EXPECT_FALSE(save->IsLoaded());
    EXPECT_EQ(save->SavesWritten(), 0u);
    EXPECT_EQ(folder.Read("save_data.json"), text);

    engine->RunFor(0.5);
    EXPECT_EQ(counters[0]->level, 9);
    RunPastCheck();
    EXPECT_EQ(save->SavesWritten(), 1u);
    // A save was written, but the record still holds c_level alone. Had the mark from before the
    // load counted for the entity, SaveState would have added c_amount and unlocked.
    EXPECT_EQ(folder.Read("save_data.json"), text);
}

TEST_F(SaveFixture, IgnoredAndIdLessEntitiesNeitherLoadNorSave) {
    // One ordinary entity, one set to be ignored and one without an id.
    Launch(SaveLocation::DataFile, {{kA}, {kB, true}, {""}});
    engine->Step();
    for (CounterController* counter : counters)
        counter->Change(5);
    RunPastCheck();
    EXPECT_EQ(counters[0]->restores, 1);
    // The counts cannot be negative, so a sum of 0 means 0 for both.
    EXPECT_EQ(counters[1]->restores + counters[2]->restores, 0);
    EXPECT_EQ(counters[1]->saves + counters[2]->saves, 0);
    SaveData stored;
    ReadSaveText(folder.Read("save_data.json"), stored);
    EXPECT_EQ(stored.entities.size(), 1u);
    EXPECT_TRUE(stored.entities.Contains(kA));
}

TEST_F(SaveFixture, ListenersWithoutAnEntityOrDestroyedAreLeftOut) {
    Launch(SaveLocation::DataFile, {{kA}, {kB}});
    auto& loose = engine->GetScene().CreateObject("Loose").AddComponent<CounterController>();
    engine->Step();
    loose.Change(4);  // no saved entity above it: nothing happens
    EXPECT_FALSE(save->IsDirty());

    counters[0]->Change(2);
    counters[1]->Change(2);
    // Removes the counter's own object after it was marked; its entity kB stays in the scene and
    // keeps a record. The save must not call the destroyed listener.
    engine->GetScene().Destroy(counters[1]->GetSceneObject());
    RunPastCheck();
    EXPECT_EQ(loose.restores + loose.saves, 0);
    // The search starts at kB's id. The record of kA comes before it, so a c_level found from
    // there on would belong to kB.
    EXPECT_EQ(folder.Read("save_data.json").find("c_level", folder.Read("save_data.json").find(kB)),
              std::string::npos);
}

TEST_F(SaveFixture, RefreshGivesEntitiesCreatedLaterARecord) {
    // No entity has this id at load time; the record is held until one appears.
    folder.Write("save_data.json", R"({"entities":{")" + kB + R"(":{"data":{"c_level":6}}}})");
    Launch(SaveLocation::DataFile, {{kA}});
    engine->Step();
    platform::Scene& scene = engine->GetScene();
    platform::SceneObject& late = scene.CreateObject("Late");
    late.AddComponent<SavedEntityImplementation>().id = kB;
    auto& counter = scene.CreateObject("Counter", &late.GetTransform()).AddComponent<CounterController>();
    EXPECT_EQ(counter.restores, 0);
    // The new counter was not restored on creation, because the load was already over. Refresh
    // restores the listeners again, the older ones included, so counters[0] reaches 2.
    Save::Refresh(&counter);
    EXPECT_EQ(counter.level, 6);
    EXPECT_EQ(counters[0]->restores, 2);
}

TEST_F(SaveFixture, AnUnreadableSaveIsKeptAsideAndTheGameStartsAfresh) {
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"malformed", R"({"entities":{")" + kA + R"(":{"data":{"c_level":3},)", "parse error"},
        {"unconvertible", R"({"entities":{")" + kA + R"(":{"data":{"c_level":"three"}}}})", "\"c_level\""},
        // Never read at all: no save of the game comes near the limit.
        {"too large", std::string(SaveStore::kMaxFileBytes, ' ') + "{}",
         "larger than the 16777216 bytes allowed"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(folder.Path() / "kept");
        folder.Write("save_data.json", c.text);
        const auto keptFiles = [&] {
            std::vector<std::string> kept;
            for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
                std::string name = entry.path().filename().string();
                if (name.starts_with("save_data.unreadable-"))
                    kept.push_back(name);
            }
            return kept;
        };
        Launch(SaveLocation::DataFile, {{kA}});
        engine->Step();
        EXPECT_EQ(counters[0]->level, 0) << c.name;

        const std::vector<std::string> kept = keptFiles();
        ASSERT_EQ(kept.size(), 1u) << c.name;
        EXPECT_TRUE(kept[0].ends_with("Z.json")) << kept[0];
        EXPECT_EQ(folder.Read(kept[0]), c.text);
        EXPECT_NE(LogText().find("kept as " + kept[0]), std::string::npos) << c.name;
        EXPECT_NE(LogText().find(c.reason), std::string::npos) << LogText();
        // Moved, not copied: a launch that saves nothing finds no save and keeps no second copy.
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "save_data.json")) << c.name;
        Launch(SaveLocation::DataFile, {{kA}});
        engine->Step();
        EXPECT_EQ(keptFiles().size(), 1u) << c.name;

        counters[0]->Change(1);
        RunPastCheck();
        EXPECT_NE(folder.Read("save_data.json").find(R"("c_level":1)"), std::string::npos) << c.name;
        std::filesystem::remove(folder.Path() / kept[0]);
    }
}

// A disk that refuses the save is not written at every frame: each try waits twice as long as the one
// before (up to half a minute), the failure is logged once and told through the save health, and the
// first try after the disk recovers stores everything.
TEST_F(SaveFixture, AFailedWriteWaitsLongerBeforeEachTryAndIsLoggedOnce) {
    Launch(SaveLocation::DataFile, {{kA}});
    engine->Step();
    const IdleFramework::SaveHealth& health = IdleFramework::SaveHealth::Of(*engine);
    counters[0]->Change(1);
    // A folder in the way of the file makes every write fail, as a full disk would.
    std::filesystem::create_directories(folder.Path() / "save_data.json" / "in-the-way");
    const auto runGameSeconds = [&](double seconds) {
        // The write runs on a background thread: frames give it time, as a window's frames would.
        for (double end = engine->GetClock().Time() + seconds; engine->GetClock().Time() < end;) {
            engine->Step();
            std::this_thread::yield();
        }
    };
    runGameSeconds(60);
    EXPECT_EQ(save->SavesWritten(), 0u);
    EXPECT_TRUE(health.Failing());
    EXPECT_NE(health.Reason().find("save_data.json"), std::string::npos) << health.Reason();
    // Tries at about 2, 4, 6, 10, 18 and 34 s: a handful, where every frame would have been 3,600.
    EXPECT_GE(health.Failures(), 2u);
    EXPECT_LE(health.Failures(), 8u);

    std::filesystem::remove_all(folder.Path() / "save_data.json");
    runGameSeconds(Save::kLongestRetrySeconds + Save::kSaveCheckSeconds);
    FinishSave();
    EXPECT_EQ(save->SavesWritten(), 1u);
    EXPECT_FALSE(health.Failing());
    EXPECT_NE(folder.Read("save_data.json").find(R"("c_level":1)"), std::string::npos);
    std::string log = LogText();
    auto first = log.find("could not be stored");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find("could not be stored", first + 1), std::string::npos);
}

TEST_F(SaveFixture, AuthoringGivesANewEntityARandomIdOnce) {
    Launch(SaveLocation::DataFile, {});
    auto& entity = engine->GetScene().CreateObject("New").AddComponent<SavedEntityImplementation>();
    // Reset gives the entity an id if it has none; the second call below must keep it, or records
    // stored under the old id would lose their entity.
    entity.Reset();
    const std::string id = entity.Id();
    ASSERT_EQ(id.size(), 36u);
    for (size_t i = 0; i < id.size(); ++i) {
        // The id has 36 characters in groups of 8, 4, 4, 4 and 12 lower-case hex digits, which
        // puts the dashes at 8, 13, 18 and 23.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        EXPECT_TRUE(dash ? id[i] == '-' : std::isxdigit(id[i]) && !std::isupper(id[i])) << id;
    }
    entity.Reset();
    EXPECT_EQ(entity.Id(), id);
    EXPECT_NE(SavedEntityImplementation::NewId(), SavedEntityImplementation::NewId());
}
