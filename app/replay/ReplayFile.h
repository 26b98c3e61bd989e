#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/input/InputRecording.h"

namespace app {

// A run as a file: what it started from and every input event of every step. The first line names the
// format ("menagerie-replay 1"); the second is one JSON object with the build, the seed, the scene, the
// screen size and the data folder's files the run started from (its save and preferences), plus, in a
// bug report, the log and the analytics; then the events in binary, closed by an end mark that says
// how many steps the run took, so a cut-off file is told from a whole one.
struct Replay {
    std::string build;
    uint64_t seed = 1;
    std::string scene;  // empty for the island
    int screenWidth = 0;
    int screenHeight = 0;
    std::map<std::string, std::string> startFiles;  // file name in the data folder → its text
    std::string log;                                // bug reports only
    std::string analytics;                          // bug reports only
    platform::InputRecording input;
};

inline constexpr std::string_view kReplayFormatLine = "menagerie-replay 1";

// Writes atomically (a temporary file renamed over the target); false with a reason on failure.
bool WriteReplay(const Replay& replay, const std::filesystem::path& file, std::string& error);
// The replay in the file, or nothing with a reason a player can act on.
std::optional<Replay> ReadReplay(const std::filesystem::path& file, std::string& error);

// The replay's body alone, for tests of the event codec.
std::string EncodeEvents(const platform::InputRecording& input);
bool DecodeEvents(const std::string& bytes, platform::InputRecording& input, std::string& error);

}  // namespace app
