#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

// Runs of the game's own binary, for tests of what a player or a script sees of it.

struct GameOutcome {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

// Runs a shell command and collects everything it prints.
inline GameOutcome RunCommand(const std::string& command) {
    GameOutcome outcome;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return outcome;
    std::array<char, 4096> buffer;
    while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe))
        outcome.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// A report file without the figures of the machine's speed, which no two runs share; not an object when
// the file is missing or unreadable.
inline nlohmann::json GameFigures(const std::filesystem::path& report) {
    std::ifstream file(report);
    nlohmann::json figures = nlohmann::json::parse(file, nullptr, false);
    if (figures.is_object()) {
        figures.erase("wall_seconds");
        figures.erase("sim_speed");
    }
    return figures;
}
