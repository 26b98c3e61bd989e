#pragma once

#include <functional>
#include <nlohmann/json.hpp>

#include "Options.h"

namespace platform {
class Engine;
}

namespace app {

// Runs the engine for the requested game seconds at its fixed frame time and on until no scene is still
// loading, or until keepGoing answers false after a frame, and returns the report: frames, game and wall
// seconds, simulation speed.
nlohmann::ordered_json RunHeadless(platform::Engine& engine, double gameSeconds,
                                   const std::function<bool()>& keepGoing);

// Writes the report as one line to standard output ("-" or empty) or to a file; false on failure, with
// the reason in error.
bool WriteReport(const nlohmann::ordered_json& report, const std::string& destination, std::string& error);

}  // namespace app
