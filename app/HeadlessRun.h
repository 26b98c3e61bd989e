#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>

#include "Options.h"

namespace platform {
class Engine;
}

namespace app {

// The frames of the engine's fixed frame time that make up this many game seconds; any time above zero
// runs at least one frame, so a report tells the loaded game, not placeholders.
uint64_t PlannedFrames(const platform::Engine& engine, double gameSeconds);
// The report's opening: frames, game and wall seconds, simulation speed.
nlohmann::ordered_json TimingReport(uint64_t frames, double gameSeconds,
                                    std::chrono::steady_clock::duration wall);

// Runs the engine for the requested game seconds at its fixed frame time and on until no scene is still
// loading, or until keepGoing answers false after a frame, and returns the report: frames, game and wall
// seconds, simulation speed.
nlohmann::ordered_json RunHeadless(platform::Engine& engine, double gameSeconds,
                                   const std::function<bool()>& keepGoing);

// Writes the report as one line to standard output ("-" or empty) or to a file; false on failure, with
// the reason in error.
bool WriteReport(const nlohmann::ordered_json& report, const std::string& destination, std::string& error);

}  // namespace app
