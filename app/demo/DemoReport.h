#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class Engine;
class Scene;
}  // namespace platform

namespace app {

// The run report's figures of the demo island (assets/scenes/demo.json, loaded whole: ground, economy
// and save, the land with its tiles, door and bridge, the player's character, its look and the counters).
class DemoReport {
public:
    static constexpr const char* kFileName = "demo.json";

    explicit DemoReport(platform::Engine& engine) : engine_(engine) {}

    // Adds the demo's figures to a run report.
    void AddToReport(nlohmann::ordered_json& report) const;

private:
    platform::Engine& engine_;
};

// Adds "caught_total" (creatures caught during the run) and "creatures_following" of the scene's
// creature manager.
void AddCreaturesToReport(const platform::Scene& scene, nlohmann::ordered_json& report);

// Adds "tiles_unlocked" and "walls_open" (walls switched off between tiles) of the scene's land.
void AddLandToReport(const platform::Scene& scene, nlohmann::ordered_json& report);

}  // namespace app
