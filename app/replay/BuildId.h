#pragma once

#include <filesystem>
#include <string>

namespace app {

// What a replay must be played by: a fingerprint of the game's program and of every file in its assets
// folder, since a change to either can change the course of a run.
std::string BuildId(const std::filesystem::path& assetsFolder);

}  // namespace app
