#pragma once

#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "GameScenes.h"
#include "IslandScene.h"
#include "persistence/SaveImplementation.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/storage/Storage.h"

namespace islandtest {

inline std::filesystem::path IslandFile() {
    return app::AssetsFolder() / "scenes" / app::IslandScene::kFileName;
}

// Plays a scene file (the island unless told otherwise) in a data folder for some game seconds, then
// lets the save under way land (and, after a run of more than a second, the first one), and reads
// figures with report while the scene is still there. The player's input comes from an optional script.
inline nlohmann::ordered_json RunIsland(
    const std::filesystem::path& folder, double seconds,
    const std::function<void(platform::Scene&, nlohmann::ordered_json&)>& report,
    const std::filesystem::path& scene = IslandFile(),
    const std::function<void(platform::ScriptedInputSource&)>& input = {}) {
    platform::Storage storage(folder);
    platform::Engine engine;
    app::RegisterComponents();
    if (input) {
        auto script = std::make_unique<platform::ScriptedInputSource>();
        input(*script);
        platform::InputSystem::Get(engine).SetSource(std::move(script));
    }
    platform::SceneLoader& loader = platform::SceneLoader::Of(engine);
    const platform::LoadResult loaded = loader.LoadScene(scene);
    EXPECT_TRUE(loaded.ok) << loaded.error;
    engine.RunFor(seconds);
    auto* save = engine.GetScene().FindObjectOfType<IdleFramework::SaveImplementation>();
    for (int i = 0; save && i < 2000 && (save->IsSaving() || (seconds > 1 && save->SavesWritten() == 0));
         ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine.Step();
    }
    nlohmann::ordered_json figures;
    report(engine.GetScene(), figures);
    engine.Quit();
    return figures;
}

}  // namespace islandtest
