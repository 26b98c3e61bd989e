/*
 * Exercises a key-value store that lives in preferences.json inside a Storage folder. The tests
 * change values, let the store save them at the end of a frame, at quit, on Flush or when it is
 * destroyed, then read the file directly or through a second store on the same folder. WriteCount
 * and HasUnsavedChanges show when a save happened. Damaged files and a blocked folder check that
 * neither the old content nor pending changes are lost.
 */
#include "platform/storage/Preferences.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/PreferencesText.h"
#include "support/QuietLog.h"
#include "support/TempDataFolder.h"

using namespace platform;

// The inner block has neither an engine nor a Flush call, so everything must be on disk by the
// time the first store is destroyed.
TEST(Preferences, ValuesSurviveARestartWithTheirTypes) {
    TempDataFolder temp;
    Storage storage(temp.Path());
    {
        Preferences prefs(storage);
        // A string made only of digits must come back as a string, with no detour through a number
        // that could round it.
        prefs.SetString("lastSessionDate", "-8584320000000000000");
        prefs.SetString("name", "Zoë 🦊");
        prefs.SetInt("SessionStarted", 3);
        // Written as a subtraction because 2147483648 does not fit in an int, so the minus sign
        // would apply to a wider type.
        prefs.SetInt("negative", -2147483647 - 1);
        prefs.SetFloat("totalPlaytime", 0.1f);
        // A float without a fraction must keep its type in the file: GetInt on this key has to
        // give its default further down.
        prefs.SetFloat("whole", 2.0f);
        prefs.SetInt("gone", 1);
        prefs.DeleteKey("gone");
    }
    Preferences prefs(storage);
    EXPECT_EQ(prefs.GetString("lastSessionDate"), "-8584320000000000000");
    EXPECT_EQ(prefs.GetString("name"), "Zoë 🦊");
    EXPECT_EQ(prefs.GetInt("SessionStarted"), 3);
    EXPECT_EQ(prefs.GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(prefs.GetFloat("totalPlaytime"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("whole"), 2.0f);
    EXPECT_FALSE(prefs.HasKey("gone"));
    EXPECT_TRUE(prefs.HasKey("whole"));

    // Asking for another type than the one stored gives the default.
    EXPECT_EQ(prefs.GetInt("name", -1), -1);
    EXPECT_EQ(prefs.GetFloat("name", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("SessionStarted", "none"), "none");
    EXPECT_EQ(prefs.GetFloat("SessionStarted", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetInt("whole", -1), -1);
    EXPECT_EQ(prefs.GetInt("missing", 7), 7);
    EXPECT_EQ(prefs.WriteCount(), 0u) << "reading alone writes nothing";
}

TEST(Preferences, ValuesFromAHandEditedFileAreReadWithinTheirTypes) {
    TempDataFolder temp;
    // 4294967296 is 2 to the power of 32, so cutting it to 32 bits would give 0. Getting the
    // default of -1 shows that the range is checked instead.
    temp.Write("preferences.json",
               R"({"big": 4294967296, "small": -4294967296, "max": 2147483647, "flag": true, "n": null})");
    Storage storage(temp.Path());
    Preferences prefs(storage);
    EXPECT_EQ(prefs.GetInt("big", -1), -1);
    EXPECT_EQ(prefs.GetInt("small", -1), -1);
    EXPECT_EQ(prefs.GetInt("max"), 2147483647);
    EXPECT_EQ(prefs.GetInt("flag", -1), -1);
    EXPECT_EQ(prefs.GetString("n", "default"), "default");
    // A key counts as present even when its value has a type that GetInt does not accept.
    EXPECT_TRUE(prefs.HasKey("flag"));
}

TEST(Preferences, ChangesInOneFrameMakeOneWrite) {
    TempDataFolder temp;
    Storage storage(temp.Path());
    Engine engine;
    auto& prefs = engine.AddService<Preferences>(storage);
    EXPECT_EQ(&Preferences::Current(), &prefs);

    prefs.SetInt("SessionStarted", 1);
    prefs.SetInt("first_launch", 1);
    prefs.SetString("save_data", "{}");
    prefs.SetInt("SessionStarted", 2);
    EXPECT_FALSE(storage.Exists("preferences.json")) << "nothing is written before the frame ends";
    engine.Step();
    EXPECT_EQ(prefs.WriteCount(), 1u);
    // The exact text fixes the layout and shows that the later value, 2, replaced the 1 set in the
    // same frame.
    EXPECT_EQ(temp.Read("preferences.json"),
              "{\n  \"SessionStarted\": 2,\n  \"first_launch\": 1,\n  \"save_data\": \"{}\"\n}\n");

    // Quiet frames and unchanged values write nothing.
    engine.StepFrames(3);
    prefs.SetInt("first_launch", 1);
    prefs.DeleteKey("missing");
    engine.Step();
    EXPECT_EQ(prefs.WriteCount(), 1u);

    // A float of the same amount is a change of type.
    prefs.SetFloat("first_launch", 1.0f);
    engine.Step();
    EXPECT_EQ(prefs.WriteCount(), 2u);

    // Two clearings in one frame still make one write, and the file stays as an empty object
    // instead of being removed.
    prefs.DeleteAll();
    prefs.DeleteAll();
    engine.Step();
    EXPECT_EQ(prefs.WriteCount(), 3u);
    EXPECT_EQ(temp.Read("preferences.json"), "{}\n");
}

TEST(Preferences, ChangesOfTheLastFrameAreWrittenAtQuit) {
    TempDataFolder temp;
    Storage storage(temp.Path());
    {
        Engine engine;
        engine.AddService<Preferences>(storage).SetString("lastSessionDate", "quit time");
        // No Step runs after the change, so the write cannot come from the end of an ordinary
        // frame.
        engine.Quit();
    }
    EXPECT_EQ(Preferences(storage).GetString("lastSessionDate"), "quit time");
}

TEST(Preferences, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* label;
        std::string content;
    };
    // The binary case passes its length of 3 because its first byte is zero, where a plain C
    // string would end.
    const Case cases[] = {
        {"cut short", R"({"SessionStarted": 4, "first_la)"},
        {"not an object", "[1, 2, 3]"},
        {"empty", ""},
        {"binary", std::string("\0\xff\xfe", 3)},
        // Refused before parsing: no depth of nesting may crash the game at every launch.
        {"arrays nested 50,000 deep", std::string(50'000, '[') + std::string(50'000, ']')},
        {"objects nested 50,000 deep",
         [] {
             std::string text;
             for (int i = 0; i < 50'000; ++i)
                 text += "{\"a\":";
             return text + "1" + std::string(50'000, '}');
         }()},
        {"a value past the double range", R"({"totalPlaytime": 1e999})"},
        // Refused before reading: a file this size is no preferences file the game wrote.
        {"larger than preferences may be", std::string(kPreferencesMaxBytes, ' ') + "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDataFolder temp;
        // The name for a bad file is already taken, so the new one must go to
        // preferences.json.bad-2 without overwriting the earlier one.
        temp.Write("preferences.json.bad", "an earlier bad file");
        temp.Write("preferences.json", c.content);
        Storage storage(temp.Path());
        {
            const QuietLog quiet;
            // The log opens before the store is built, since loading the file is what produces the
            // message checked below.
            ASSERT_TRUE(storage.OpenLog().ok);
            Preferences prefs(storage);
            EXPECT_FALSE(prefs.HasKey("SessionStarted"));
            // This change gives the store something to save, proving that a fresh preferences.json
            // can follow the one moved aside.
            prefs.SetInt("SessionStarted", 1);
        }

        EXPECT_EQ(temp.Read("preferences.json.bad"), "an earlier bad file");
        EXPECT_EQ(temp.Read("preferences.json.bad-2"), c.content);
        EXPECT_EQ(Preferences(storage).GetInt("SessionStarted"), 1);
        const std::string log = temp.Read("log.txt");
        EXPECT_NE(log.find("kept it as preferences.json.bad-2"), std::string::npos) << log;
        // One newline means one log line per bad file, however large or deeply nested its content.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }
}

TEST(Preferences, AFailedWriteKeepsTheChangesUntilTheDiskRecovers) {
    TempDataFolder temp;
    // A plain file stands where the data folder should be, so the folder cannot be made and the
    // write must fail.
    temp.Write("blocker", "");
    Storage storage(temp.Path() / "blocker");
    Preferences prefs(storage);
    prefs.SetInt("onboarding_action_index", 5);

    const WriteResult failed = [&] {
        const QuietLog quiet;
        return prefs.Flush();
    }();
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.error.find("preferences.json"), std::string::npos) << failed.error;
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    // A failed attempt does not count as a write.
    EXPECT_EQ(prefs.WriteCount(), 0u);

    // With the blocker gone, the same store and storage objects must recover, and the value set
    // before the failure is saved without being set again.
    std::filesystem::remove(temp.Path() / "blocker");
    {
        const QuietLog quiet;
        EXPECT_TRUE(prefs.Flush().ok);
    }
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    EXPECT_EQ(Preferences(storage).GetInt("onboarding_action_index"), 5);
}
