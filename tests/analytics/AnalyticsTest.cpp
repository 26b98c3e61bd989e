/*
 * Runs the analytics component in an engine on a temporary data folder and checks what it leaves
 * there: events as one JSON object a line, preferences, and log lines. A run is a scope: building
 * GameRun sets up the component, stepping the engine sends events, and leaving the scope quits the
 * game, which adds the closing event. Tests that follow a player over several starts open one run
 * after another on the same folder. Further tests check date, time and number text on their own,
 * and take the loading scene through to the island.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "GameScenes.h"
#include "analytics/LevelLoader.h"
#include "analytics/PimloEventCall.h"
#include "analytics/SessionDate.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/assets/BuiltinComponents.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "support/QuietLog.h"
#include "support/TempDataFolder.h"
#include "support/platform/assets/AssetTestTypes.h"

using namespace platform;

namespace {

// A file that doesn't exist gives no lines rather than an error, so events can be read after
// ClearEvents even if nothing has been sent since.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// One run of the game: a data folder that outlives it, the preference store, an engine with the
// analytics component; the quit notice comes when the run ends.
class GameRun {
public:
    // The mode flag is set once the component has been added but before the caller steps the
    // engine, so it holds from the first frame on.
    explicit GameRun(const std::filesystem::path& folder, bool arcade = true)
        : storage_(folder), preferences_(storage_) {
        SetLogFile(folder / "test-log.txt");
        SceneObject& object = engine_.GetScene().CreateObject("Analytics");
        call_ = &object.AddComponent<PimloEventCall>();
        call_->isArcadeIdle = arcade;
    }
    // Quit comes first, while the preferences and the log file are still in place, because the
    // component sends its Played event and stores its state on the way out. Checks on that event
    // must therefore wait until the run's scope has closed.
    ~GameRun() {
        engine_.Quit();
        SetLogFile({});
    }
    Engine& GetEngine() { return engine_; }
    PimloEventCall& Call() { return *call_; }
    Preferences& Prefs() { return preferences_; }

private:
    // The order of these members matters: preferences_ is built on storage_, and on destruction
    // the engine with its components goes before the two stores they may use.
    Storage storage_;
    Preferences preferences_;
    Engine engine_;
    // Points into the engine's scene and owns nothing; it holds only as long as the component's
    // object survives there.
    PimloEventCall* call_;
};

// One line of the event file. A null status in the JSON becomes an empty string here, while value
// stays JSON because it may be a number or null.
struct Sent {
    std::string sdk, kind, name, status;
    nlohmann::json value;
};

class AnalyticsTest : public ::testing::Test {
protected:
    QuietLog quiet;

    // Reads and parses the whole file again on each call, so the result is a snapshot: events sent
    // later need another call. A line that isn't valid JSON makes parse throw, which fails the
    // test.
    std::vector<Sent> Events() const {
        std::vector<Sent> events;
        for (const std::string& line : ReadLines(folder.Path() / kAnalyticsFileName)) {
            const auto json = nlohmann::json::parse(line);
            EXPECT_TRUE(json["time"].is_string());
            events.push_back({json["sdk"], json["kind"], json["name"],
                              json["status"].is_null() ? "" : json["status"].get<std::string>(),
                              json["value"]});
        }
        return events;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Sent& sent : Events())
            names.push_back(sent.name);
        return names;
    }
    std::vector<std::string> LogLines() const { return ReadLines(folder.Path() / "test-log.txt"); }
    // Removes the events only. Preferences stay, so the next run on the folder still counts as a
    // later session; removing a file that isn't there is no error.
    void ClearEvents() const { std::filesystem::remove(folder.Path() / kAnalyticsFileName); }

    // Belongs to the fixture, so it outlives each GameRun in a test body, including what a run
    // writes while quitting.
    TempDataFolder folder;
};

// 130 seconds pass the marks at 60 and 120 but not 180, which with launch, session start and
// session end makes five events.
TEST_F(AnalyticsTest, FirstAndSecondStartCountSessionsAndPlaytime) {
    {
        GameRun run(folder.Path());
        run.GetEngine().RunFor(130);
    }
    const std::vector<Sent> first = Events();
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"GameLaunched", "Session:1:Started", "PlaytimeReached:60",
                                                 "PlaytimeReached:120", "Session:1:Played"}));
    EXPECT_EQ(first[0].sdk, "publisher");
    EXPECT_EQ(first[0].value, 0);
    EXPECT_EQ(first[1].value, 0);
    EXPECT_EQ(first[2].sdk, "second");
    EXPECT_TRUE(first[2].value.is_null());
    EXPECT_NEAR(first[4].value.get<double>(), 130.0, 0.1);
    const std::vector<std::string> log = LogLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "Sessions are: 1 and time since last session is: 0"),
              log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "sessions: 1"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Playtime Reached: 120 seconds"), log.end());

    // The second start: no launch event, session 2 with the minutes since the last quit, playtime adding up.
    ClearEvents();
    {
        GameRun run(folder.Path());
        const std::string stored = run.Prefs().GetString("lastSessionDate");
        ASSERT_FALSE(stored.empty());
        EXPECT_EQ(stored[0], '-') << "a local time has bit 63 set";
        const auto ninetyMinutesAgo =
            SessionDate{SessionDate::Now().utcTicks - 90 * 60 * SessionDate::kTicksPerSecond};
        // Works because the component reads the date when the engine first steps, not when it is
        // added. The 90 minutes put in here come back as the value of Session:2:Started.
        run.Prefs().SetString("lastSessionDate", ninetyMinutesAgo.ToText());
        run.GetEngine().RunFor(61);
        EXPECT_EQ(run.Prefs().GetInt("SessionStarted"), 2);
        EXPECT_EQ(run.Prefs().GetInt("first_launch"), 1);
        // Read before the run quits. The stored total stands at the 180 mark although the run has
        // gone on past it, so it moves from mark to mark and not with each frame.
        EXPECT_NEAR(run.Prefs().GetFloat("totalPlaytime"), 180.0f, 0.1f);
    }
    const std::vector<Sent> second = Events();
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0].name, "Session:2:Started");
    EXPECT_NEAR(second[0].value.get<double>(), 90.0, 0.1);
    EXPECT_EQ(second[1].name, "PlaytimeReached:180");
    EXPECT_EQ(second[2].name, "Session:2:Played");
}

TEST_F(AnalyticsTest, SessionCountsStopAtOneHundred) {
    {
        // These stores have a scope of their own, so they are closed before GameRun opens the same
        // folder.
        Storage storage(folder.Path());
        Preferences preferences(storage);
        preferences.SetInt("first_launch", 1);
        preferences.SetInt("SessionStarted", 100);
    }
    {
        GameRun run(folder.Path(), false);
        // 61 seconds would pass the first playtime mark, so the missing playtime event and key
        // show that the mode is off, not that the run was too short. At 100 the start event stops
        // too; only Played is left.
        run.GetEngine().RunFor(61);
        EXPECT_EQ(run.Prefs().GetInt("SessionStarted"), 100);
        EXPECT_FALSE(run.Prefs().HasKey("totalPlaytime")) << "no playtime without the idle-game mode";
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"Session:100:Played"}));
}

TEST_F(AnalyticsTest, AMissingOrUnreadableLastDateCountsAsNoTimePassed) {
    for (const char* stored : {"", "soon", "12abc", "-1"}) {
        SCOPED_TRACE(stored);
        // The previous turn's run quits at the end of the loop body, after its checks, and leaves
        // a Played event that must not count here.
        ClearEvents();
        {
            Storage storage(folder.Path());
            Preferences preferences(storage);
            // Also forgets first_launch, which is why GameLaunched is expected on every turn
            // though the folder is shared. An empty entry in the list leaves the date key unset.
            preferences.DeleteAll();
            preferences.SetInt("SessionStarted", 3);
            if (*stored)
                preferences.SetString("lastSessionDate", stored);
        }
        GameRun run(folder.Path(), false);
        run.GetEngine().Step();
        EXPECT_EQ(run.Call().timeSinceLastSession, 0.0f);
        EXPECT_EQ(Names(), (std::vector<std::string>{"GameLaunched", "Session:4:Started"}));
    }
}

// The clock set back since the last session (a date a day ahead of now stored) is no negative time away.
TEST_F(AnalyticsTest, ALastSessionInTheFutureCountsAsNoTimePassed) {
    {
        Storage storage(folder.Path());
        Preferences preferences(storage);
        preferences.DeleteAll();
        preferences.SetInt("SessionStarted", 3);
        // Taken plainly, this date would give minus 1440 minutes since the last session; the
        // result has to be held at zero.
        SessionDate ahead = SessionDate::Now();
        ahead.utcTicks += 24LL * 3600 * SessionDate::kTicksPerSecond;
        preferences.SetString("lastSessionDate", ahead.ToText());
    }
    GameRun run(folder.Path(), false);
    run.GetEngine().Step();
    EXPECT_EQ(run.Call().timeSinceLastSession, 0.0f);
}

// Event times read right for any date a device's clock may be set to.
TEST(AnalyticsTime, EventTimesReadAsCalendarDatesBefore1970AndPast2262) {
    // The milliseconds count forward from the second, also before 1970: -1 with 734 is
    // 23:59:59.734, or 0.266 seconds before the epoch. The year 2300 lies beyond what 64-bit
    // nanoseconds since 1970 can hold, so the time must not pass through such a count.
    const struct {
        std::int64_t seconds;
        int millis;
        const char* text;
    } cases[] = {
        {0, 0, "1970-01-01T00:00:00.000Z"},
        {-1, 734, "1969-12-31T23:59:59.734Z"},
        {1'740'830'400, 250, "2025-03-01T12:00:00.250Z"},
        {10'413'792'000, 5, "2300-01-01T00:00:00.005Z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::UtcTimeText(c.seconds, c.millis), c.text) << c.seconds;
}

TEST_F(AnalyticsTest, LevelEventsNameLevelsFromOne) {
    GameRun run(folder.Path(), false);
    run.GetEngine().Step();
    // The first step has sent the launch and session events; dropping them leaves just the level
    // events to compare by position.
    ClearEvents();
    run.Call().LevelStarted(0);
    run.Call().LevelFailed(1);
    run.Call().LevelCompleted(2);
    run.Call().LevelReached("7");
    // Five calls give four events: LevelReached("7") came while the mode was off and leaves
    // neither event nor log line. Its level is text and is used as given, whereas the numbered
    // calls add one to their index.
    run.Call().isArcadeIdle = true;
    run.Call().LevelReached("8");
    const std::vector<Sent> events = Events();
    ASSERT_EQ(events.size(), 4u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Level 1", "Start"}, {"Level 2", "Fail"}, {"Level 3", "Complete"}, {"LevelReached:8", ""}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].name, expected[i].first);
        EXPECT_EQ(events[i].status, expected[i].second);
    }
    EXPECT_EQ(events[0].kind, "progression");
    EXPECT_EQ(events[0].value, 0);
    const std::vector<std::string> log = LogLines();
    for (const char* line :
         {"Level started: 1", "Level Failed: 2", "Level Completed: 3", "Level Reached: 8"}) {
        EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
    }
    EXPECT_EQ(std::find(log.begin(), log.end(), "Level Reached: 7"), log.end());
}

// The first component gets a frame before the second is added. Its object must persist through
// DestroyLoadedObjects, or the pointer behind run.Call() would dangle.
TEST_F(AnalyticsTest, OneAnalyticsComponentSurvivesSceneLoads) {
    GameRun run(folder.Path(), false);
    Scene& scene = run.GetEngine().GetScene();
    run.GetEngine().Step();
    SceneObject& extra = scene.CreateObject("Second");
    extra.AddComponent<PimloEventCall>();
    scene.DestroyLoadedObjects();
    run.GetEngine().Step();
    EXPECT_EQ(scene.Find("Second"), nullptr);
    EXPECT_EQ(PimloEventCall::Instance(), &run.Call());
    EXPECT_TRUE(run.Call().GetSceneObject().IsPersistent());
}

TEST(SessionDate, StoresTheLocalBinaryForm) {
    const SessionDate date{630'822'816'000'000'000};  // 2000-01-01 00:00 UTC
    const int64_t binary = date.ToBinary();
    EXPECT_LT(binary, 0);
    // Shifting by 62 leaves the top two bits, and 2 is binary 10. The low 62 bits hold the UTC
    // ticks unchanged, so the number is the ticks minus 2^63: 630822816000000000 becomes
    // -8592549220854775808.
    EXPECT_EQ(static_cast<uint64_t>(binary) >> 62, 2u) << "bit 63 set, bit 62 clear";
    EXPECT_EQ(binary & 0x3FFF'FFFF'FFFF'FFFF, 630'822'816'000'000'000);
    EXPECT_EQ(date.ToText(), "-8592549220854775808");
    ASSERT_TRUE(SessionDate::FromText(date.ToText()));
    EXPECT_EQ(SessionDate::FromText(date.ToText())->utcTicks, date.utcTicks);
    // Reading is strict: a trailing space spoils an otherwise good date, and twenty nines don't
    // fit in 64 bits. "-1" is a proper number, but with all its bits set, bit 62 included.
    for (const char* unreadable : {"", "x", "-8592549220854775808 ", "99999999999999999999", "-1"}) {
        EXPECT_FALSE(SessionDate::FromText(unreadable)) << unreadable;
    }
}

// Trailing zeros are dropped, and very small or large values switch to an exponent with a sign and
// at least two digits. 123456789 is rounded to seven digits, giving 1.234568E+08.
TEST(FloatText, UsesUpToSevenSignificantDigits) {
    const std::vector<std::pair<float, std::string>> cases = {{0.0f, "0"},
                                                              {60.0f, "60"},
                                                              {0.5f, "0.5"},
                                                              {1.0f / 3.0f, "0.3333333"},
                                                              {1e-5f, "1E-05"},
                                                              {123456789.0f, "1.234568E+08"},
                                                              {130.01666f, "130.0167"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FloatText(value), text) << value;
}

TEST(LevelLoaderTest, LoadsTheIslandThroughTheLoadingScene) {
    const QuietLog quiet;
    app::RegisterComponents();  // the island names the game's components
    Engine engine;
    SceneLoader& loader = SceneLoader::Of(engine);
    const std::filesystem::path scenes = std::filesystem::path(MENAGERIE_ASSETS) / "scenes";
    loader.SetSceneList({scenes / "loading.json", scenes / "island.json"});
    ASSERT_TRUE(loader.LoadScene(scenes / "loading.json"));
    engine.Step();
    SceneObject* screen = engine.GetScene().Find("Canvas/LoadingScreen");
    ASSERT_NE(screen, nullptr);
    LevelLoader* levelLoader = engine.GetScene().Find("LevelLoader")->GetComponent<LevelLoader>();
    EXPECT_TRUE(screen->ActiveSelf()) << "shown when loading starts";
    Slider* slider = levelLoader->slider.Get();
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(engine.GetScene().Find("Canvas/LoadingScreen")->GetComponent<Image>(), nullptr) << "a backdrop";
    RectTransform* fill = slider->FillRect();
    ASSERT_NE(fill, nullptr) << "the bar shows its value";
    std::vector<float> bar;
    // slider and fill belong to the loading scene, so they are touched only while LevelLoader can
    // still be found. The value is noted before each step, which makes the last entry the one from
    // the frame before the switch; 600 frames bound the wait if loading never ends.
    for (int frame = 0; frame < 600 && engine.GetScene().Find("LevelLoader"); ++frame) {
        bar.push_back(slider->Value());
        EXPECT_FLOAT_EQ(fill->AnchorMax().x, slider->NormalizedValue());
        engine.Step();
    }
    ASSERT_EQ(engine.GetScene().Find("LevelLoader"), nullptr) << "the loading scene is replaced";
    // Equal neighbours count as sorted: the bar may stand still but must not go back.
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_EQ(bar.back(), 1.0f) << "full at 0.9, just before the switch";
    EXPECT_NE(engine.GetScene().Find("Tiles/Tile_1_0/PaySpot"), nullptr);
    // No GameRun is used here, so the component and its mode flag come from the loaded scenes, not
    // from test code.
    PimloEventCall* analytics = PimloEventCall::Instance();
    ASSERT_NE(analytics, nullptr);
    EXPECT_TRUE(analytics->isArcadeIdle);
    EXPECT_FALSE(loader.TakeFailure());
}

}  // namespace
