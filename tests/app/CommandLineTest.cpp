/*
 * Runs the game binary as a child process and checks it from outside, through its exit code, its
 * combined output and the files it leaves behind. Short runs go through RunMenagerie, which
 * returns once the game has ended. Tests that need a game still running use fork and exec, wait
 * for its analytics file to appear, then signal and reap it. Several tests share one temporary
 * data folder, while those that depend on what a save holds make their own. The seed test is the
 * exception and calls app::RunSeed in this process.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "Options.h"
#include "support/TempDataFolder.h"
#include "support/app/GameProcess.h"

namespace {

using Outcome = GameOutcome;

// Runs keep their saves and logs out of the user's data folder.
const std::string& TestDataFolder() {
    // Function-local statics are built on the first call and destroyed at process exit, so callers
    // within one test process get the same folder. Files and saves written there by one test are
    // still there for the next.
    static const TempDataFolder folder;
    static const std::string path = folder.Path().string();
    return path;
}

// The arguments go into the command line unquoted and are split at spaces. Pass false for
// withDataFolder when the arguments bring their own --data-dir, or when they must be the whole
// command line.
Outcome RunMenagerie(const std::string& arguments, bool withDataFolder = true) {
    const std::string dataFolder = withDataFolder ? " --data-dir " + TestDataFolder() : "";
    return RunCommand(std::string(MENAGERIE_BINARY) + dataFolder + " " + arguments);
}

// Takes the last non-empty line, so log lines printed before the report do no harm. For
// "log\n{}\n", end is 5 and start is 3, giving substr(4, 2), which is "{}". With no earlier
// newline start is npos and the unsigned subtraction wraps: for "{}\n" it is 1 - npos = 2, again
// the full length. Empty output leaves an empty string, on which parse throws.
nlohmann::json LastLineAsJson(const std::string& output) {
    const size_t end = output.find_last_not_of('\n');
    const size_t start = output.rfind('\n', end);
    return nlohmann::json::parse(output.substr(start == std::string::npos ? 0 : start + 1, end - start));
}

}  // namespace

TEST(CommandLine, HeadlessRunReportsFramesAndSpeed) {
    const Outcome run = RunMenagerie("--headless --seconds 60 --report -");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json report = LastLineAsJson(run.output);
    // 60 game seconds at 60 frames a second make 3600 frames. The exact match holds only if frames
    // have a fixed step that does not depend on how fast the machine runs.
    EXPECT_EQ(report["frames"], 3600);
    EXPECT_NEAR(report["game_seconds"].get<double>(), 60.0, 1e-3);
    EXPECT_GT(report["sim_speed"].get<double>(), 0.0);

    // However short, a run goes on until the island behind the loading screen is in: its figures, not
    // placeholders.
    const Outcome blink = RunMenagerie("--headless --seconds 0.001 --report -");
    ASSERT_EQ(blink.exitCode, 0) << blink.output;
    const nlohmann::json figures = LastLineAsJson(blink.output);
    EXPECT_GE(figures["frames"].get<int>(), 1);
    EXPECT_EQ(figures["level"], 0);
    EXPECT_EQ(figures["tiles_unlocked"], 2);
}

TEST(CommandLine, TheSameSeedGivesTheSameRun) {
    // The seed option is glued straight onto the folder path, so a caller passes it with a leading
    // space, or an empty string for none.
    auto figures = [](const std::string& seedOption) {
        // A fresh data folder each time: a second run on the same folder continues the first one's save.
        const TempDataFolder data;
        nlohmann::json report = LastLineAsJson(
            RunMenagerie("--headless --seconds 5 --data-dir " + data.Path().string() + seedOption, false)
                .output);
        // These two depend on how fast the machine ran, so they differ even between identical
        // runs. Whatever else the report holds must match exactly, and a new timing figure would
        // have to be erased here too.
        report.erase("wall_seconds");
        report.erase("sim_speed");
        return report;
    };
    EXPECT_EQ(figures(" --seed 7"), figures(" --seed 7"));
    // Headless runs without --seed replay as well.
    EXPECT_EQ(figures(""), figures(""));
}

TEST(CommandLine, BadOptionsExitWithTwoAndNameTheProblem) {
    // Pairs a bad command line with the text its message must contain. The rows cover an unknown
    // option, missing values, values that do not parse, and window sizes that are zero, negative,
    // too large or have a third part.
    const struct {
        const char* arguments;
        const char* named;
    } cases[] = {
        {"--frobnicate", "--frobnicate"},
        {"--headless --seconds soon", "--seconds"},
        {"--headless --seconds", "--seconds"},
        {"--headless --seed -3", "--seed"},
        {"--data-dir", "--data-dir"},
        {"--headless --digest", "--digest"},
        {"--window", "--window"},
        {"--window 1080", "--window"},
        {"--window 0x720", "--window"},
        {"--window 1280x-720", "--window"},
        {"--window 99999x720", "--window"},
        {"--window 1280x720x3", "--window"},
    };
    for (const auto& bad : cases) {
        const Outcome run = RunMenagerie(bad.arguments, false);
        EXPECT_EQ(run.exitCode, 2) << bad.arguments;
        EXPECT_NE(run.output.find(bad.named), std::string::npos) << run.output;
    }
}

TEST(CommandLine, HelpListsEveryOption) {
    const Outcome run = RunMenagerie("--help");
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option :
         {"--headless", "--seconds", "--seed", "--data-dir", "--report", "--digest", "--window", "--help"}) {
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(run.output.back(), '\n');
}

TEST(CommandLine, NavMeshReportPrintsOnlyTheThreeAnalysisLines) {
    const Outcome run = RunMenagerie("navmesh-report");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::istringstream lines(run.output);
    std::string line;
    for (const char* says : {"boundary edges", "areas", "corners"}) {
        // An assertion that stops the test, because line would otherwise hold nothing worth
        // checking. The lines are expected in the order of the list.
        ASSERT_TRUE(std::getline(lines, line)) << run.output;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(line.rfind("NavmeshAnalytics: baked ", 0), 0u) << line;
        EXPECT_NE(line.find(says), std::string::npos) << line;
    }
    EXPECT_FALSE(std::getline(lines, line)) << "more than the analysis: " << run.output;
}

TEST(CommandLine, NavMeshReportOfABadSceneNamesTheFile) {
    const std::string scene = TestDataFolder() + "/broken.json";
    // This is well-formed JSON with a number where the name belongs, so the refusal has to come
    // from reading the scene, not from the JSON parser. The temporary stream closes at the end of
    // the statement, so the text is on disk before the game starts.
    std::ofstream(scene) << "{ \"objects\": [ { \"name\": 1 } ] }";
    const Outcome run = RunMenagerie("navmesh-report --scene " + scene);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("broken.json"), std::string::npos) << run.output;
}

TEST(CommandLine, SaveCheckTellsWhatASaveHoldsOrWhyItIsUnreadable) {
    const std::string folder = TestDataFolder();
    // The first row counts one entity with the two keys "level" and "xp". The second is cut off in
    // the middle of a value and must give exit code 1. An out-of-range value is only reported, so
    // the third row still exits with 0.
    const struct {
        const char* text;
        int exitCode;
        const char* says;
    } cases[] = {
        {R"({"entities":{"a":{"data":{"level":3,"xp":12.5}}}})", 0, "1 entity records, 2 keys"},
        {R"({"entities":{"a":{"data":{"level":)", 1, "unreadable"},
        // Readable, but a value the game reads otherwise is listed with what it becomes.
        {R"({"entities":{"9b3f6c1e-5a2d-4f7b-8c0e-d41a27e6b953":{"data":{"money_amount":-1e30}}}})", 0,
         R"(out of range: entity "9b3f6c1e-5a2d-4f7b-8c0e-d41a27e6b953", key "money_amount": -1e+30)"},
    };
    for (const auto& save : cases) {
        const std::string file = folder + "/check.json";
        FILE* out = fopen(file.c_str(), "w");
        fputs(save.text, out);
        // Closing flushes the text, which must happen before the check reads the file. The rows
        // reuse one file name, and opening with "w" drops the previous row's text.
        fclose(out);
        const Outcome run = RunMenagerie("save-check " + file, false);
        EXPECT_EQ(run.exitCode, save.exitCode) << run.output;
        EXPECT_NE(run.output.find(save.says), std::string::npos) << run.output;
    }
}

TEST(CommandLine, ABadSceneFileExitsWithTwoNamingTheFileAndThePlace) {
    const std::string file = TestDataFolder() + "/broken.json";
    FILE* out = fopen(file.c_str(), "w");
    fputs(R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})", out);
    fclose(out);
    const Outcome run = RunMenagerie("--headless --seconds 1 --scene " + file);
    EXPECT_EQ(run.exitCode, 2);
    // The place is a JSON pointer with indexes from zero: the type of the first component of the
    // first object.
    EXPECT_NE(run.output.find(file + ": /objects/0/components/0/type"), std::string::npos) << run.output;
}

TEST(CommandLine, TerminationStillGivesEveryComponentItsQuitNotice) {
    const TempDataFolder data;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        // 100000 game seconds keep the run from finishing before the signal arrives. The argument
        // list is variadic, so its end needs a null of pointer type.
        execl(MENAGERIE_BINARY, MENAGERIE_BINARY, "--headless", "--seconds", "100000", "--data-dir",
              data.Path().c_str(), static_cast<char*>(nullptr));
        // Reached only if exec fails. _exit skips destructors and exit handlers; a normal return
        // would let the child carry on as a second test process and clean up the data folder its
        // parent is using.
        _exit(127);
    }
    // Wait until the run is under way: the session start is the first thing the analytics log holds.
    const std::filesystem::path events = data.Path() / "analytics.jsonl";
    // Polls for at most 200 × 50 ms = 10 s and then goes on either way.
    for (int i = 0; i < 200 && !std::filesystem::exists(events); ++i)
        usleep(50'000);
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    // A process killed by the signal's default action has not "exited" in this sense, so this
    // holds only if the game handles SIGTERM and ends by itself.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream log(events);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Session:1:Played"), std::string::npos) << text;
}

namespace {

// Starts a long headless game on the folder and returns once it has made progress (its first save is
// stored) and played a little more.
pid_t StartLongGame(const std::string& folder, const std::string& report = "-") {
    // The caller owns the returned child and has to end it with Stop; otherwise it plays on and
    // keeps using the folder.
    const pid_t child = fork();
    if (child == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execl(MENAGERIE_BINARY, MENAGERIE_BINARY, "--headless", "--seconds", "100000", "--data-dir",
              folder.c_str(), "--report", report.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The island's analytics write their first line once the game scene runs.
    const std::filesystem::path started = std::filesystem::path(folder) / "analytics.jsonl";
    // Waits up to 1200 × 25 ms = 30 s for the file; the pause after the loop gives the game
    // another 200 ms to play.
    for (int i = 0; i < 1200 && !std::filesystem::exists(started); ++i)
        usleep(25'000);
    usleep(200'000);
    return child;
}

// Blocks until the child has ended, so its files can be read afterwards. Returns the exit code, or
// -1 if a signal killed it, so comparing with 0 demands an orderly exit.
int Stop(pid_t child, int signal) {
    kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// However a game ends, what it played is in the save: the money and level the run reports at its end
// are the ones stored, in a run far shorter than the save interval and in runs ended by a signal.
TEST(CommandLine, EveryWayOfQuittingSavesTheProgress) {
    const struct {
        const char* name;
        int signal;  // 0: the run ends by itself
    } cases[] = {{"end of a short run", 0}, {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}};
    for (const auto& c : cases) {
        const TempDataFolder folder;
        const std::string dataPath = folder.Path().string();
        const std::string report = dataPath + "/report.json";
        // The island earns nothing without a player; it starts from a game with money in it.
        folder.Write(
            "save_data.json",
            R"({"entities":{"9b3f6c1e-5a2d-4f7b-8c0e-d41a27e6b953":{"data":{"money_amount":120.0,"level":1}}}})");
        if (c.signal == 0) {
            const Outcome run = RunMenagerie(
                "--headless --seconds 1.5 --report " + report + " --data-dir " + dataPath, false);
            ASSERT_EQ(run.exitCode, 0) << run.output;
        } else {
            EXPECT_EQ(Stop(StartLongGame(dataPath, report), c.signal), 0) << c.name;
        }
        const Outcome check = RunMenagerie("save-check " + dataPath + "/save_data.json", false);
        EXPECT_EQ(check.exitCode, 0) << c.name << ": " << check.output;

        std::ifstream reportFile(report), saveFile(dataPath + "/save_data.json");
        const nlohmann::json figures = nlohmann::json::parse(reportFile);
        const nlohmann::json stored = nlohmann::json::parse(saveFile);
        // Guards against a loop that checks nothing: without a record holding both keys, the
        // comparisons below would never run and the test would pass.
        bool found = false;
        for (const auto& [id, record] : stored["entities"].items()) {
            const nlohmann::json& values = record["data"];
            if (values.contains("money_amount") && values.contains("level")) {
                found = true;
                // Both numbers are narrowed to float and compared within a few units in the last
                // place, so the two files may print the same amount with different digits.
                EXPECT_FLOAT_EQ(values["money_amount"].get<float>(), figures["money"].get<float>()) << c.name;
                EXPECT_EQ(values["level"], figures["level"]) << c.name;
            }
        }
        EXPECT_TRUE(found) << c.name << ": " << stored.dump();
    }
}

TEST(CommandLine, ASecondGameOnTheSameDataFolderRefusesToStart) {
    const TempDataFolder folder;
    const std::string dataPath = folder.Path().string();
    const pid_t first = StartLongGame(dataPath);
    // Must run while the first game is alive, since the refusal depends on that game holding the
    // folder. StartLongGame has already waited for signs of play there.
    const Outcome second = RunMenagerie("--headless --seconds 1 --data-dir " + dataPath, false);
    EXPECT_EQ(second.exitCode, 3) << second.output;
    EXPECT_NE(second.output.find("another game is already running on the data folder " + dataPath),
              std::string::npos)
        << second.output;
    EXPECT_EQ(Stop(first, SIGTERM), 0);
    // Once the first game is gone, the folder is free again.
    EXPECT_EQ(RunMenagerie("--headless --seconds 0.1 --data-dir " + dataPath, false).exitCode, 0);
}

TEST(CommandLine, AReportThatCannotBeWrittenFailsTheRunWithAMessage) {
    // /dev/full opens normally and fails on writing, so the error shows only if the program checks
    // the write itself and not just the opening.
    const Outcome run = RunMenagerie("--headless --seconds 0.1 --report /dev/full");
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("could not write the report to /dev/full: No space left on device"),
              std::string::npos)
        << run.output;
}

// A run whose progress or figures could not be kept is no success: each of these says why and exits
// non-zero, and nothing is written where it was not asked for.
TEST(CommandLine, ARunThatCannotKeepItsProgressOrFiguresFailsWithAMessage) {
    const TempDataFolder folder;
    const std::string data = folder.Path().string();
    folder.Write("a-file", "not a folder");
    // A directory sits where the save file belongs, so the game can start on this folder but
    // cannot store its save there.
    std::filesystem::create_directories(folder.Path() / "saves" / "save_data.json");
    std::filesystem::create_directories(folder.Path() / "a-folder");
    // Exit code 2 stands for a data folder refused outright, and 1 for a run that could not write
    // its save or its pace file. The p1 to p3 folders keep the pace rows apart from one another.
    const struct {
        std::string arguments;
        int exitCode;
        std::string says;
    } cases[] = {
        {"--headless --seconds 1 --data-dir " + data + "/a-file", 2, "is a file, not a folder"},
        {"--headless --seconds 3 --data-dir " + data + "/saves", 1, "progress could not be saved"},
        {"--headless --seconds 0.1 --data-dir " + data + "/p1 --pace /dev/full", 1,
         "could not write /dev/full"},
        {"--headless --seconds 0.1 --data-dir " + data + "/p2 --pace " + data + "/a-folder", 1,
         "could not write"},
        {"--headless --seconds 0.1 --data-dir " + data + "/p3 --pace " + data + "/missing/pace.csv", 1,
         "could not write"},
    };
    for (const auto& run : cases) {
        const Outcome outcome = RunMenagerie(run.arguments, false);
        EXPECT_EQ(outcome.exitCode, run.exitCode) << run.arguments << '\n' << outcome.output;
        EXPECT_NE(outcome.output.find(run.says), std::string::npos) << run.arguments << '\n'
                                                                    << outcome.output;
    }
    EXPECT_FALSE(std::filesystem::exists("/dev/full.svg"));
    const Outcome unsaved =
        RunMenagerie("--headless --seconds 3 --report - --data-dir " + data + "/saves", false);
    // Looks for the report by its first key instead of taking the last line, as the message about
    // the failed save may come after it.
    const size_t report = unsaved.output.find("{\"frames\"");
    ASSERT_NE(report, std::string::npos) << unsaved.output;
    const std::string line = unsaved.output.substr(report, unsaved.output.find('\n', report) - report);
    EXPECT_GE(nlohmann::json::parse(line)["saves_failed"].get<int>(), 1) << unsaved.output;

    // With standard output closed the report has nowhere to go; no file opened later may take its place.
    const std::string closedOutput = std::string(MENAGERIE_BINARY) +
                                     " --headless --seconds 0.1 --report - --data-dir " + data +
                                     "/p4 >&- 2>/dev/null";
    // ">&-" starts the game with descriptor 1 closed. POSIX hands out the lowest free descriptor,
    // so a file opened later could become standard output and receive the report; the lock file is
    // checked for that below. std::system returns a wait status, hence the macros.
    const int closed = std::system(closedOutput.c_str());
    EXPECT_TRUE(WIFEXITED(closed) && WEXITSTATUS(closed) == 1) << closed;
    EXPECT_EQ(folder.Read("p4/menagerie.lock").find("frames"), std::string::npos);
}

TEST(CommandLine, AWindowedGameDrawsItsSeedFromTheClockUnlessOneIsGiven) {
    app::Options options;
    EXPECT_EQ(app::RunSeed(options, false, 123456), 1u) << "headless runs replay without --seed";
    EXPECT_EQ(app::RunSeed(options, true, 123456), 123456u);
    // The two clock values lie within the same second and differ only in the last nine digits, so
    // a seed cut down to whole seconds would fail here.
    EXPECT_NE(app::RunSeed(options, true, 1'700'000'000'123456789),
              app::RunSeed(options, true, 1'700'000'000'987654321));
    options.seed = 7;
    options.seedGiven = true;
    EXPECT_EQ(app::RunSeed(options, true, 123456), 7u);
    EXPECT_EQ(app::RunSeed(options, false, 123456), 7u);
}

// A scene the game cannot use exits with code 2 and names the file, whatever is wrong with it.
TEST(CommandLine, HostileSceneFilesExitWithTwo) {
    const std::string folder = TestDataFolder();
    // Returns the path it wrote, so a table row below can create its scene file and name it in one
    // expression.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder + "/" + name, std::ios::binary) << text;
        return folder + "/" + name;
    };
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
    // The game has to recognise the file type before opening it, or this run would hang.
    const std::string fifo = folder + "/fifo.json";
    mkfifo(fifo.c_str(), 0600);
    const struct {
        std::string scene;
        const char* says;
    } cases[] = {
        {write("overflow.json", R"({"objects": [{"name": "A", "transform": {"position": [1e999, 0, 0]}}]})"),
         "number overflow"},
        {"/dev/zero", "it is a device"},
        {fifo, "FIFO"},
        {write("self.json", R"({"include": ["self.json"], "objects": []})"), "go round in a circle"},
        {write("readable_id.json",
               R"({"objects": [{"name": "A", "components": [{"type": "SavedEntityImplementation", )"
               R"("settings": {"id": "tile_3_2"}}]}]})"),
         "the saved entity of \"A\" has the id \"tile_3_2\", which is not a lower-case GUID"},
    };
    for (const auto& c : cases) {
        const Outcome run = RunMenagerie("--headless --seconds 1 --scene " + c.scene);
        EXPECT_EQ(run.exitCode, 2) << c.scene << ": " << run.output;
        EXPECT_NE(run.output.find(c.scene + ": "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}
