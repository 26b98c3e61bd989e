#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class Engine;
class Scene;
}  // namespace platform

namespace app {

// The island, assets/scenes/island.json: the lab with its stations, cashier and lines, the tiles with
// their pay spots and nests, the economy, the tutorial and the player. This reads the island's figures
// for the run report.
class IslandScene {
public:
    static constexpr const char* kFileName = "island.json";

    explicit IslandScene(platform::Engine& engine) : engine_(engine) {}

    // Adds the island's figures to a run report.
    void AddToReport(nlohmann::ordered_json& report) const;

private:
    platform::Engine& engine_;
};

// Adds money, level, xp, saves_written and records_loaded of the scene's economy.
void AddEconomyToReport(const platform::Scene& scene, nlohmann::ordered_json& report);

// Adds "caught_total" (creatures caught during the run) and "creatures_following" of the scene's
// creature manager.
void AddCreaturesToReport(const platform::Scene& scene, nlohmann::ordered_json& report);

// Adds "tiles_unlocked" and "walls_open" (walls switched off between tiles) of the scene's land.
void AddLandToReport(const platform::Scene& scene, nlohmann::ordered_json& report);

// Adds "merges" (hybrids hatched), "sales" (creatures paid for) and "first_sale_s" (game seconds of the
// first payment, null before it).
void AddShopToReport(const platform::Scene& scene, nlohmann::ordered_json& report);

}  // namespace app
