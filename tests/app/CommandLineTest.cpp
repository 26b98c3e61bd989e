#include <fcntl.h>
#include <gtest/gtest.h>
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

#include "support/TempDataFolder.h"

namespace {

struct Outcome {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

// Runs keep their saves and logs out of the user's data folder.
const std::string& TestDataFolder() {
    static const TempDataFolder folder;
    static const std::string path = folder.Path().string();
    return path;
}

Outcome RunMenagerie(const std::string& arguments, bool withDataFolder = true) {
    const std::string dataFolder = withDataFolder ? " --data-dir " + TestDataFolder() : "";
    const std::string command = std::string(MENAGERIE_BINARY) + dataFolder + " " + arguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return outcome;
    std::array<char, 4096> buffer;
    while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe))
        outcome.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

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
    EXPECT_EQ(report["frames"], 3600);
    EXPECT_NEAR(report["game_seconds"].get<double>(), 60.0, 1e-3);
    EXPECT_GT(report["sim_speed"].get<double>(), 0.0);
}

TEST(CommandLine, TheSameSeedGivesTheSameRun) {
    auto figures = [](const std::string& seed) {
        // A fresh data folder each time: a second run on the same folder continues the first one's save.
        const TempDataFolder data;
        nlohmann::json report = LastLineAsJson(
            RunMenagerie("--headless --seconds 5 --data-dir " + data.Path().string() + " --seed " + seed,
                         false)
                .output);
        report.erase("wall_seconds");
        report.erase("sim_speed");
        return report;
    };
    EXPECT_EQ(figures("7"), figures("7"));
}

TEST(CommandLine, BadOptionsExitWithTwoAndNameTheProblem) {
    const struct {
        const char* arguments;
        const char* named;
    } cases[] = {
        {"--frobnicate", "--frobnicate"},      {"--headless --seconds soon", "--seconds"},
        {"--headless --seconds", "--seconds"}, {"--headless --seed -3", "--seed"},
        {"--data-dir", "--data-dir"},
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
    for (const char* option : {"--headless", "--seconds", "--seed", "--data-dir", "--report", "--help"}) {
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
        ASSERT_TRUE(std::getline(lines, line)) << run.output;
        EXPECT_EQ(line.rfind("NavmeshAnalytics: baked ", 0), 0u) << line;
        EXPECT_NE(line.find(says), std::string::npos) << line;
    }
    EXPECT_FALSE(std::getline(lines, line)) << "more than the analysis: " << run.output;
}

TEST(CommandLine, NavMeshReportOfABadSceneNamesTheFile) {
    const std::string scene = TestDataFolder() + "/broken.json";
    std::ofstream(scene) << "{ \"objects\": [ { \"name\": 1 } ] }";
    const Outcome run = RunMenagerie("navmesh-report --scene " + scene);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("broken.json"), std::string::npos) << run.output;
}

TEST(CommandLine, SaveCheckTellsWhatASaveHoldsOrWhyItIsUnreadable) {
    const std::string folder = TestDataFolder();
    const struct {
        const char* text;
        int exitCode;
        const char* says;
    } cases[] = {
        {R"({"entities":{"a":{"data":{"level":3,"xp":12.5}}}})", 0, "1 entity records, 2 keys"},
        {R"({"entities":{"a":{"data":{"level":)", 1, "unreadable"},
    };
    for (const auto& save : cases) {
        const std::string file = folder + "/check.json";
        FILE* out = fopen(file.c_str(), "w");
        fputs(save.text, out);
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
        execl(MENAGERIE_BINARY, MENAGERIE_BINARY, "--headless", "--seconds", "100000", "--data-dir",
              data.Path().c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Wait until the run is under way: the session start is the first thing the analytics log holds.
    const std::filesystem::path events = data.Path() / "analytics.jsonl";
    for (int i = 0; i < 200 && !std::filesystem::exists(events); ++i)
        usleep(50'000);
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream log(events);
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Session:1:Played"), std::string::npos) << text;
}
