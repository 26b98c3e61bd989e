#pragma once

#include <nlohmann/json.hpp>

namespace app {

// Adds money, level, xp, saves_written and records_loaded of the scene's economy to a run report.
void AddEconomyToReport(nlohmann::ordered_json& report);

}  // namespace app
