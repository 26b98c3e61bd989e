#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class Engine;
}

namespace app {

// The small scene a run plays until the island comes from scene files: a few objects with
// components, timed routines and tweens running, and a state machine cycling.
class DemoScene {
public:
    explicit DemoScene(platform::Engine& engine);

    // Adds the demo's figures to a run report.
    void AddToReport(nlohmann::ordered_json& report) const;

private:
    platform::Engine& engine_;
};

}  // namespace app
