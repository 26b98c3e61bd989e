#pragma once

#include <filesystem>
#include <string>

#include "platform/input/InputRecording.h"
#include "replay/ReplayFile.h"

namespace app {

// The replay of the running session, kept from its start: the seed, the scene, the data folder's files
// as they were before the game read them, and the input read so far. Written at the end with --record,
// and as a bug report (with the log and the analytics) when the player asks for one.
class SessionRecording {
public:
    SessionRecording(const std::filesystem::path& dataFolder, uint64_t seed, std::string scene);

    platform::InputRecording& Input() { return replay_.input; }

    // The replay so far; false with a reason when the file cannot be written.
    bool Write(const std::filesystem::path& file, std::string& error);
    // Writes "bug-report-<local time>.menagerie-replay" into the data folder and returns its path, or an
    // empty path with the reason in error.
    std::filesystem::path WriteBugReport(std::string& error);

private:
    Replay Snapshot();

    std::filesystem::path dataFolder_;
    Replay replay_;
};

// The files of a data folder a run starts from: its saves and preferences (the JSON files at its top).
std::map<std::string, std::string> ReadStartFiles(const std::filesystem::path& dataFolder);

}  // namespace app
