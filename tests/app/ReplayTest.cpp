/*
 * Checks that a recorded session can be played again exactly, from the whole game down to the
 * bytes of its events. The first tests run the game as a command, record a bot's session, replay
 * it and compare the reports, then feed it damaged or foreign files and look at the exit code and
 * the printed reason. The later ones call the recording code directly: events are encoded and
 * decoded, and a bug report is written and read back as a replay. Each test works in its own
 * temporary folder, so no save passes from one to another.
 */
#include <gtest/gtest.h>

#include <bit>
#include <nlohmann/json.hpp>
#include <string>

#include "replay/ReplayFile.h"
#include "replay/SessionRecording.h"
#include "support/TempDataFolder.h"
#include "support/app/GameProcess.h"

using platform::InputEvent;

namespace {

GameOutcome RunMenagerie(const std::string& arguments) {
    return RunCommand(std::string(MENAGERIE_BINARY) + " " + arguments);
}

// A second session, recorded from the save and preferences the first one left, replays in a fresh folder
// to the same report: the starting files travel inside the replay.
TEST(Replay, ABotRunPlaysAgainFromItsStartingSaveToTheSameReport) {
    const TempDataFolder folder;
    const std::string data = (folder.Path() / "game").string();
    const std::string replay = (folder.Path() / "run.menagerie-replay").string();
    // This unrecorded run only leaves a save and preferences behind. The recorded run below then
    // starts from them in the same data folder.
    ASSERT_EQ(RunMenagerie("--headless --autoplay --seconds 20 --seed 3 --data-dir " + data).exitCode, 0);
    const GameOutcome recorded =
        RunMenagerie("--headless --autoplay --seconds 25 --seed 4 --data-dir " + data + " --record " +
                     replay + " --report " + data + "/first.json");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    // No seed, length or autoplay flag is passed here, so equal figures can only come from what
    // the replay file carries.
    const GameOutcome replayed = RunMenagerie("--headless --replay " + replay + " --report " +
                                              (folder.Path() / "again.json").string());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;

    const nlohmann::json first = GameFigures(data + "/first.json");
    // A missing or broken report stops the test here, before its fields are read. The comparison
    // below covers records_loaded too, so the replay must also have loaded as many records as the
    // recorded run.
    ASSERT_TRUE(first.is_object());
    EXPECT_GT(first["records_loaded"].get<int>(), 0);  // it did start from a save
    EXPECT_EQ(GameFigures(folder.Path() / "again.json"), first);
    // The player's folder is never a replay's: one that holds a game is refused.
    const GameOutcome intoGame = RunMenagerie("--headless --replay " + replay + " --data-dir " + data);
    EXPECT_EQ(intoGame.exitCode, 2);
    EXPECT_NE(intoGame.output.find("empty data folder"), std::string::npos) << intoGame.output;
}

TEST(Replay, ACutOffForeignOrOtherBuildsFileIsRefusedWithItsReason) {
    const TempDataFolder folder;
    const std::string replay = (folder.Path() / "run.menagerie-replay").string();
    ASSERT_EQ(RunMenagerie("--headless --autoplay --seconds 3 --data-dir " +
                           (folder.Path() / "game").string() + " --record " + replay)
                  .exitCode,
              0);
    const std::string whole = folder.Read("run.menagerie-replay");
    // The header is the first two lines, and this is the index of the second newline. In
    // "ab\ncd\nrest" the inner search gives 2, the outer one starts at 3 and gives 5, so a cut of
    // headerEnd + 1 keeps the six characters of both lines.
    const size_t headerEnd = whole.find('\n', whole.find('\n') + 1);
    std::string otherBuild = whole;
    // The searched text is 9 characters long, so the replacement begins at the first character of
    // the build's value. It swaps 16 characters for 16, which leaves everything behind it in
    // place.
    otherBuild.replace(otherBuild.find("\"build\":\"") + 9, 16, "0123456789abcdef");
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // The build case has to stay last, because the forced run after the loop uses the file that
    // the last case wrote.
    const std::vector<Case> cases = {
        {"cut in the header", whole.substr(0, headerEnd / 2), "cut off"},
        {"cut after the header", whole.substr(0, headerEnd + 1), "cut off"},
        {"cut before the end mark", whole.substr(0, whole.size() - 2), "cut off"},
        {"no replay at all", "{\"money\": 5}\n", "not a replay of this game"},
        {"empty", "", "not a replay of this game"},
        {"another build's", otherBuild, "another build"},
    };
    for (const Case& c : cases) {
        folder.Write("bad.menagerie-replay", c.text);
        const GameOutcome run =
            RunMenagerie("--headless --replay " + (folder.Path() / "bad.menagerie-replay").string());
        EXPECT_EQ(run.exitCode, 2) << c.name << ": " << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.name << ": " << run.output;
    }
    // The file on disk is still the one from another build. The same replay that was refused with
    // exit code 2 now runs to the end with --force.
    const GameOutcome forced = RunMenagerie(
        "--headless --force --replay " + (folder.Path() / "bad.menagerie-replay").string() + " --report -");
    EXPECT_EQ(forced.exitCode, 0) << forced.output;
}

// Every kind of event comes back bit for bit on its step; any cut of the bytes is told as one.
TEST(ReplayEvents, RoundTripExactlyAndEveryCutIsNoticed) {
    platform::InputRecording input;
    const float awkward = std::bit_cast<float>(0x3f8ccccdu);  // 1.1f, no short decimal
    // Steps 1 and 300 hold two events each, so the order within a step has to survive. The jump
    // from 300 to 70000 is a gap of 69700, more than 16 bits can hold.
    input.entries = {
        {1, {InputEvent::Type::PointerDown, 0, {640.5f, awkward}, platform::Key::None}},
        {1, {InputEvent::Type::PointerMove, 0, {-3.0f, 1e-30f}, platform::Key::None}},
        {2, {InputEvent::Type::KeyDown, 0, {}, platform::Key::W}},
        {300, {InputEvent::Type::StickMove, 0, {0.25f, -1.0f}, platform::Key::None}},
        {300, {InputEvent::Type::PointerUp, 2, {1.0f, 2.0f}, platform::Key::None}},
        {70000, {InputEvent::Type::KeyUp, 0, {}, platform::Key::W}},
        {70001, {InputEvent::Type::ReleaseAll, 0, {}, platform::Key::None}},
    };
    // The recording runs on for 199 steps after its last event, so its length can't be derived
    // from the entries.
    input.frames = 70200;
    const std::string bytes = app::EncodeEvents(input);
    platform::InputRecording decoded;
    std::string error;
    ASSERT_TRUE(app::DecodeEvents(bytes, decoded, error)) << error;
    EXPECT_EQ(decoded.frames, input.frames);
    // The loop below indexes the decoded entries by the input's count, so a different size must
    // end the test first.
    ASSERT_EQ(decoded.entries.size(), input.entries.size());
    for (size_t i = 0; i < input.entries.size(); ++i) {
        const auto& [frame, event] = decoded.entries[i];
        EXPECT_EQ(frame, input.entries[i].frame) << i;
        EXPECT_EQ(event.type, input.entries[i].event.type) << i;
        EXPECT_EQ(event.button, input.entries[i].event.button) << i;
        // The two floats are compared as one 64-bit pattern. Comparing them as numbers would let 0
        // and -0 pass as equal.
        EXPECT_EQ(std::bit_cast<uint64_t>(event.position),
                  std::bit_cast<uint64_t>(input.entries[i].event.position))
            << i;
        EXPECT_EQ(event.key, input.entries[i].event.key) << i;
    }
    // The cuts run from the empty string to all but the last byte; the full length is the one that
    // decoded above.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(app::DecodeEvents(bytes.substr(0, cut), decoded, error)) << "cut at " << cut;
}

}  // namespace

namespace {

// The bug report is a replay from the session's start with the log and the analytics beside it, in one
// file of the data folder that --replay reads.
TEST(BugReport, HoldsTheReplayTheStartingFilesTheLogAndTheAnalytics) {
    const TempDataFolder folder;
    folder.Write("save_data.json", "{\"entities\":{}}");
    // The session has to be created between the two writes of the save: the report must hold the
    // save as it was at this point, not the changed one written below. The log and the analytics
    // are written only afterwards, so they must be picked up later than this.
    app::SessionRecording session(folder.Path(), 99, "");
    folder.Write("log.txt", "a line of the log\n");
    folder.Write("analytics.jsonl", "{\"event\":\"level_up\"}\n");
    folder.Write("save_data.json", "{\"entities\":{\"changed\":1}}");  // saved since the start
    session.Input().entries.push_back({5, {InputEvent::Type::KeyDown, 0, {}, platform::Key::Space}});
    session.Input().frames = 9;

    std::string error;
    const std::filesystem::path file = session.WriteBugReport(error);
    ASSERT_FALSE(file.empty()) << error;
    EXPECT_EQ(file.parent_path(), folder.Path());
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the name has this prefix.
    EXPECT_EQ(file.filename().string().rfind("bug-report-", 0), 0u);
    const std::optional<app::Replay> report = app::ReadReplay(file, error);
    ASSERT_TRUE(report) << error;
    EXPECT_EQ(report->seed, 99u);
    EXPECT_EQ(report->startFiles.at("save_data.json"), "{\"entities\":{}}");
    EXPECT_EQ(report->log, "a line of the log\n");
    EXPECT_EQ(report->analytics, "{\"event\":\"level_up\"}\n");
    ASSERT_EQ(report->input.entries.size(), 1u);
    EXPECT_EQ(report->input.entries[0].frame, 5u);
    EXPECT_EQ(report->input.frames, 9u);
}

}  // namespace
