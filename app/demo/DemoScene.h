#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/events/Event.h"

namespace platform {
class Engine;
class SceneLoader;
}  // namespace platform

namespace app {

// The demo island. Its objects come from assets/scenes/demo.json; what scene files cannot describe yet
// (the walkable ground, the economy with its save) is added in code once that file has been loaded.
class DemoScene {
public:
    static constexpr const char* kFileName = "demo.json";

    enum class Economy { Off, On };

    DemoScene(platform::Engine& engine, platform::SceneLoader& loader, Economy economy);
    ~DemoScene();
    DemoScene(const DemoScene&) = delete;
    DemoScene& operator=(const DemoScene&) = delete;

    // Adds the demo's figures to a run report.
    void AddToReport(nlohmann::ordered_json& report) const;

private:
    void OnSceneLoaded(const std::filesystem::path& file);
    void BuildGround();

    platform::Engine& engine_;
    platform::SceneLoader& loader_;
    Economy economy_;
    platform::ListenerId listener_ = 0;
};

}  // namespace app
