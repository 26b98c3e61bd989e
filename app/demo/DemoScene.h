#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class Engine;
}  // namespace platform

namespace app {

// The demo island, loaded from assets/scenes/demo.json with its ground, economy and save; this reads its
// figures back for the run report.
class DemoScene {
public:
    static constexpr const char* kFileName = "demo.json";

    explicit DemoScene(platform::Engine& engine) : engine_(engine) {}

    // Adds the demo's figures to a run report.
    void AddToReport(nlohmann::ordered_json& report) const;

private:
    platform::Engine& engine_;
};

}  // namespace app
