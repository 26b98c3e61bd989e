#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/events/Event.h"

namespace platform {
class Engine;
class SceneLoader;
}  // namespace platform

namespace app {

// The demo island, loaded from assets/scenes/demo.json with its ground, economy and save. Its look (shapes,
// camera, light, the player's character and the counters) is added in code once the file has loaded,
// until renderers can be authored in scene files; this also reads the island's figures for the report.
class DemoLand;

class DemoScene {
public:
    static constexpr const char* kFileName = "demo.json";

    DemoScene(platform::Engine& engine, platform::SceneLoader& loader);
    ~DemoScene();
    DemoScene(const DemoScene&) = delete;
    DemoScene& operator=(const DemoScene&) = delete;

    // Adds the demo's figures to a run report.
    void AddToReport(nlohmann::ordered_json& report) const;

private:
    void OnSceneLoaded(const std::filesystem::path& file);

    platform::Engine& engine_;
    platform::SceneLoader& loader_;
    platform::ListenerId listener_ = 0;
    std::unique_ptr<DemoLand> land_;
};

}  // namespace app
