/*
 * Drives a launched scene and checks what becomes of a save that is damaged, is no regular file,
 * holds content the game does not know, or is written as the game quits. A test puts
 * save_data.json in the fixture's folder, calls Launch and lets the first Step do the load. Change
 * then marks a counter, and RunPastCheck or Quit writes the save. The outcome is read from the
 * folder, the log and the counters. Launch brings a new scene with new counters, so values
 * compared across launches must be copied first.
 */
#include <sys/stat.h>

#include <sstream>

#include "persistence/SaveCheck.h"
#include "persistence/SaveText.h"
#include "support/persistence/SaveFixture.h"

using namespace savetest;

namespace {

const std::string kForeign = "16fd2706-8baf-433b-82eb-8c7fada847da";

// A save in which the first entity's record is good and the second's holds the value given.
std::string SaveWithSecondValue(const std::string& keyAndValue) {
    // The second record already has a c_level, so passing another gives a duplicate key, as in
    // "c_level":2,"c_level":1e30, and the tests rely on the later one being checked. The first
    // record differs from a new game in all three values (6, 5.0 and true against 0, 0.5 and
    // false), so a half-applied load shows.
    return R"({"entities":{")" + kA + R"(":{"data":{"c_level":6,"c_amount":5.0,"unlocked":true}},")" + kB +
           R"(":{"data":{"c_level":2,)" + keyAndValue + "}}}}";
}

struct CounterState {
    int level;
    float amount;
    bool unlocked;
    friend bool operator==(const CounterState&, const CounterState&) = default;
};

// Copies the values out, because the counters go away with their engine while the copy is still
// needed for comparison.
std::vector<CounterState> StateOf(const std::vector<CounterController*>& counters) {
    std::vector<CounterState> state;
    for (const CounterController* counter : counters)
        state.push_back({counter->level, counter->amount, counter->unlocked});
    return state;
}

// Compares only the fixed start of the name. The folder must exist, since directory_iterator
// throws otherwise.
bool KeptAside(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("save_data.unreadable-"))
            return true;
    }
    return false;
}

}  // namespace

// Values the game cannot take. Each one makes the whole save unreadable: it is kept aside and the game
// is exactly a new game, not a mix of the rejected file and defaults.
TEST_F(SaveFixture, ARejectedSaveGivesExactlyANewGame) {
    // With no save on disk this launch yields the actual defaults, so the test needs no second
    // list of them.
    Launch(SaveLocation::DataFile, {{kA}, {kB}});
    engine->Step();
    const std::vector<CounterState> newGame = StateOf(counters);

    // All are well-formed JSON and fail only when converted to the type the counter asks for: 1e30
    // is past int, 1e39 is past the largest float (about 3.4e38), null is no number, and neither
    // "yes" nor "2.5" is a bool.
    const char* badValues[] = {
        R"("unlocked":"yes")",       R"("c_level":1e30)",   R"("c_level":"three")",
        R"("c_amount":"nan")",       R"("c_amount":"inf")", R"("c_amount":1e39)",
        R"("c_amount":"-infinity")", R"("c_level":null)",   R"("unlocked":"2.5")",
    };
    for (const char* bad : badValues) {
        // The old engine has to end before the folder is emptied, so that anything it writes on
        // its way out is removed too and cannot reach the next case.
        engine.reset();
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        // The log lies in the folder just removed, so it is set up again; each case then searches
        // only its own lines.
        platform::SetLogFile(folder.Path() / "test-log.txt");
        folder.Write("save_data.json", SaveWithSecondValue(bad));
        Launch(SaveLocation::DataFile, {{kA}, {kB}});
        engine->Step();
        EXPECT_EQ(StateOf(counters), newGame) << bad;
        EXPECT_TRUE(KeptAside(folder.Path())) << bad;
        // The log has to name the entity whose value was refused, here the second one.
        EXPECT_NE(LogText().find("\"" + kB + "\""), std::string::npos) << LogText();

        // What the next save writes holds nothing of the rejected file.
        counters[1]->Change(1);
        RunPastCheck();
        SaveData stored;
        ReadSaveText(folder.Read("save_data.json"), stored);
        // Only the second counter was changed, so the first entity's record is written empty. A
        // c_level in it could only be the 6 of the rejected file.
        EXPECT_FALSE((*stored.entities.Find(kA))->data.Contains("c_level")) << bad;
    }
}

// save-check builds on the same reader and the same check as the game's load: whatever the game keeps
// aside, save-check calls unreadable, and the other way round.
TEST_F(SaveFixture, SaveCheckAndTheGameAgreeOnEveryFile) {
    const struct {
        const char* name;
        std::string text;
        bool readable;
    } cases[] = {
        {"good", SaveWithSecondValue(R"("unlocked":false)"), true},
        {"text for a bool", SaveWithSecondValue(R"("unlocked":"yes")"), false},
        {"too large for an int", SaveWithSecondValue(R"("c_level":1e30)"), false},
        {"no number", SaveWithSecondValue(R"("c_level":"three")"), false},
        {"NaN as text", SaveWithSecondValue(R"("c_amount":"nan")"), false},
        {"infinity as text", SaveWithSecondValue(R"("c_amount":"inf")"), false},
        {"past the float range", SaveWithSecondValue(R"("c_amount":1e39)"), false},
        {"past the double range", SaveWithSecondValue(R"("c_amount":1e999)"), false},
        {"an array", SaveWithSecondValue(R"("c_amount":[1])"), false},
        {"malformed", R"({"entities":{")" + kA + R"(":{"data":{"c_level":3},)", false},
        {"odd values in a record no entity reads",
         R"({"entities":{")" + kForeign + R"(":{"data":{"c_amount":"nan","unlocked":"yes"}}}})", true},
    };
    for (const auto& c : cases) {
        engine.reset();
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        platform::SetLogFile(folder.Path() / "test-log.txt");
        folder.Write("save_data.json", c.text);
        Launch(SaveLocation::DataFile, {{kA}, {kB}});
        std::ostringstream out;
        // This has to run between Launch and the first Step: the load in that Step moves an
        // unreadable file aside, and nothing would be left to check. The scene must already exist,
        // because the launched save is handed to the check.
        const bool checkReads = SaveCheck(folder.Path() / "save_data.json", out, save) == 0;
        engine->Step();
        // The game reports no result of its own here; a kept file in the folder is the sign that
        // it refused the save.
        const bool gameReads = !KeptAside(folder.Path());
        EXPECT_EQ(checkReads, c.readable) << c.name << ": " << out.str();
        EXPECT_EQ(gameReads, c.readable) << c.name << ": " << LogText();
    }
}

// Neither the game nor save-check waits on a FIFO or reads a folder as a save.
TEST_F(SaveFixture, ASaveThatIsNoRegularFileIsRefusedAtOnce) {
    const struct {
        const char* name;
        // ASSERT_EQ needs a function returning void, and a failure in it leaves only the lambda,
        // not the test.
        void (*make)(const std::filesystem::path&);
        const char* says;
    } cases[] = {
        {"FIFO", [](const std::filesystem::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "FIFO"},
        {"folder", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
         "folder"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path file = folder.Path() / "save_data.json";
        // remove_all clears whatever the previous case left, be it a FIFO or a folder.
        std::filesystem::remove_all(file);
        c.make(file);
        std::ostringstream out;
        // Opening a FIFO for reading normally blocks until a writer appears, so a check that
        // simply opened the path would hang here instead of returning 1.
        EXPECT_EQ(SaveCheck(file, out), 1) << c.name;
        EXPECT_NE(out.str().find(c.says), std::string::npos) << out.str();

        Launch(SaveLocation::DataFile, {{kA}});
        engine->Step();
        // The load still counts as done, so the game can be played although it cannot store
        // anything.
        EXPECT_TRUE(save->IsLoaded()) << c.name;
        counters[0]->Change(2);
        RunPastCheck();
        // What is there is not the game's to replace.
        EXPECT_EQ(save->SavesWritten(), 0u) << c.name;
        EXPECT_NE(LogText().find(c.says), std::string::npos) << LogText();
    }
}

class QuitSave : public SaveFixture, public ::testing::WithParamInterface<SaveLocation> {};

INSTANTIATE_TEST_SUITE_P(BothLocations, QuitSave,
                         ::testing::Values(SaveLocation::KeyValueStore, SaveLocation::DataFile),
                         [](const auto& location) {
                             // The name becomes part of the test's name, so it may hold only
                             // letters, digits and underscores and must differ for each value.
                             return location.param == SaveLocation::DataFile ? "DataFile" : "KeyValueStore";
                         });

// Leaving the game stores what was marked since the last check, also while a save is under way, and
// leaves a clean game alone.
TEST_P(QuitSave, QuittingStoresWhatWasMarkedAtOnce) {
    Launch(GetParam(), {{kA}});
    engine->Step();
    counters[0]->Change(3);
    // No periodic check has run since the change, so only Quit can store the 3. The store is read
    // right after it, so the write must be complete when Quit returns.
    engine->Quit();
    EXPECT_NE(Stored(GetParam()).find(R"("c_level":3)"), std::string::npos) << Stored(GetParam());

    Launch(GetParam(), {{kA}});
    engine->Step();
    EXPECT_EQ(counters[0]->level, 3);
    counters[0]->Change(4);
    // Stops at the frame where the save holding 4 has started but is not yet stored. The mark left
    // by Change(4) is what ends this loop.
    while (!save->IsSaving())
        engine->Step();
    // The running save no longer covers this value, so quitting has to write once more; finishing
    // only the running save would leave 4.
    counters[0]->Change(5);
    engine->Quit();
    EXPECT_NE(Stored(GetParam()).find(R"("c_level":5)"), std::string::npos) << Stored(GetParam());

    Launch(GetParam(), {{kA}});
    engine->Step();
    RunPastCheck();
    auto savesLogged = [&] {
        const std::string log = LogText();
        std::size_t count = 0;
        // Searching on from at + 1 keeps the same line from being found again.
        for (std::size_t at = log.find("[SaveManager::SaveData]"); at != std::string::npos;
             at = log.find("[SaveManager::SaveData]", at + 1))
            ++count;
        return count;
    };
    // The log still holds the saves of the earlier launches, so the count before quitting is
    // compared with the count after, not with zero.
    const std::size_t before = savesLogged();
    engine->Quit();
    EXPECT_EQ(savesLogged(), before);
}

// Members and records this version of the game does not know are written back as they were read.
TEST_F(SaveFixture, ForeignContentSurvivesSavesExactly) {
    const std::string foreignRecord =
        R"({"data":{"name":"h\u00e9llo \"you\"","odd":1E5},"note":[1,{"x":null}]})";
    const std::string foreignMember = R"("version":{"format":2,"by":"caf\u00e9"})";
    folder.Write("save_data.json", "{" + foreignMember + R"(, "entities": {")" + kForeign +
                                       "\": " + foreignRecord + R"(, ")" + kA +
                                       R"(":{"data":{}}}, "tail": [ 1, 2 ]})");
    Launch(SaveLocation::DataFile, {{kA}});
    engine->Step();
    // The second round shows that the content also outlives a save made after another save, not
    // just the first one after the load.
    for (int level = 1; level <= 2; ++level) {
        counters[0]->Change(level);
        RunPastCheck();
        const std::string stored = folder.Read("save_data.json");
        EXPECT_NE(stored.find("\"" + kForeign + "\":" + foreignRecord), std::string::npos) << stored;
        EXPECT_NE(stored.find(foreignMember), std::string::npos) << stored;
        // Spaces between tokens are not kept: [ 1, 2 ] comes back as [1,2].
        EXPECT_NE(stored.find(R"("tail":[1,2])"), std::string::npos) << stored;
        EXPECT_NE(stored.find(R"("c_level":)" + std::to_string(level)), std::string::npos) << stored;
    }
}
