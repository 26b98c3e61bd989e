#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class Engine;
class Scene;
}  // namespace platform

namespace app {

// The island, assets/scenes/island.json: the lab with its stations, cashier and lines, the tiles with
// their pay spots and nests, the economy, the tutorial and the player. This reads the island's state
// for the run report; the totals and first times come from RunReport, so every key has one writer.
class IslandScene {
public:
    static constexpr const char* kFileName = "island.json";

    explicit IslandScene(platform::Engine& engine) : engine_(engine) {}

    // Adds the economy, "walls_open", "creatures_following" and "tweens_running" to a run report.
    void AddToReport(nlohmann::ordered_json& report) const;

private:
    platform::Engine& engine_;
};

// Adds money, level, xp, saves_written and records_loaded of the scene's economy.
void AddEconomyToReport(const platform::Scene& scene, nlohmann::ordered_json& report);

// Adds "walls_open": walls switched off between tiles of the scene's land.
void AddLandToReport(const platform::Scene& scene, nlohmann::ordered_json& report);

}  // namespace app
