#pragma once

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "GameScenes.h"
#include "IslandScene.h"
#include "creatures/CreatureData.h"
#include "creatures/CreatureManager.h"
#include "creatures/CreatureStateController.h"
#include "onboarding/OnboardingManager.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"

namespace islandtest {

// The id of the tutorial's record in the island's save, as the scene file gives it.
inline std::string TutorialRecordId() {
    std::ifstream file(app::AssetsFolder() / "scenes" / app::IslandScene::kFileName);
    std::string text, line;
    while (std::getline(file, line)) {
        if (!line.starts_with("//"))
            text += line + '\n';
    }
    const nlohmann::json scene = nlohmann::json::parse(text);
    for (const auto& object : scene["objects"]) {
        if (object.value("name", "") != "Onboarding")
            continue;
        for (const auto& entry : object["overrides"]) {
            if (entry.value("component", "") == "SavedEntityImplementation")
                return entry["settings"]["id"];
        }
    }
    return {};
}

// A save that holds nothing but the tutorial at a step: a game whose player came that far.
inline void WriteSaveAtTutorialStep(const std::filesystem::path& folder, int step) {
    nlohmann::json save;
    save["entities"][TutorialRecordId()]["data"][OnboardingManager::kIndexKey] = step;
    std::ofstream(folder / "save_data.json", std::ios::binary) << save.dump();
}

// One launch of the island in a data folder, first frame run, played only through keys held the way a
// player would hold them. beforeLoad may set up the engine (its stored preferences, say) before the scene
// is read.
struct IslandLaunch {
    platform::Storage storage;
    platform::Engine engine;
    platform::ScriptedInputSource* keys = nullptr;

    explicit IslandLaunch(const std::filesystem::path& folder,
                          const std::function<void(platform::Engine&, platform::Storage&)>& beforeLoad = {})
        : storage(folder) {
        if (beforeLoad)
            beforeLoad(engine, storage);
        app::RegisterComponents();
        const platform::LoadResult loaded = platform::SceneLoader::Of(engine).LoadScene(
            app::AssetsFolder() / "scenes" / app::IslandScene::kFileName);
        EXPECT_TRUE(loaded.ok) << loaded.error;
        auto source = std::make_unique<platform::ScriptedInputSource>();
        keys = source.get();
        platform::InputSystem::Get(engine).SetSource(std::move(source));
        engine.Step();
    }
    ~IslandLaunch() { engine.Quit(); }

    platform::Scene& Scene() { return engine.GetScene(); }
    CreatureManager& Creatures() { return *Scene().FindObjectOfType<CreatureManager>(true); }
    glm::vec3 Player() { return Scene().Find("Player")->GetTransform().Position(); }

    // The wild creature nearest the character whose data passes the test.
    CreatureStateController* NearestWild(
        const std::function<bool(const IdleFramework::CreatureData&)>& wanted) {
        CreatureStateController* nearest = nullptr;
        float best = 1e9f;
        for (const auto& wild : Creatures().WildCreatures()) {
            if (!wild || !wanted(*wild->CreatureData()))
                continue;
            const float distance = glm::distance(wild->GetTransform().Position(), Player());
            if (distance < best) {
                best = distance;
                nearest = wild.Get();
            }
        }
        return nearest;
    }

    // Holds, for the next frame, the keys of the eight-way direction towards a point until the character
    // is within reach of it.
    void SteerTowards(glm::vec3 target, float within) {
        glm::vec3 way = target - Player();
        way.y = 0;
        const float distance = glm::length(way);
        if (distance < within)
            return;
        way /= distance;
        const uint64_t next = engine.GetClock().FrameCount() + 1;
        const auto hold = [&](platform::Key key) { keys->HoldKey(key, next, next + 1); };
        if (way.x > 0.38f)
            hold(platform::Key::D);
        if (way.x < -0.38f)
            hold(platform::Key::A);
        if (way.z > 0.38f)
            hold(platform::Key::W);
        if (way.z < -0.38f)
            hold(platform::Key::S);
    }
};

}  // namespace islandtest
