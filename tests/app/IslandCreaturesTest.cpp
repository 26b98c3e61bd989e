#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "GameScenes.h"
#include "IslandScene.h"
#include "creatures/CreatureData.h"
#include "creatures/CreatureManager.h"
#include "creatures/CreatureStateController.h"
#include "persistence/SaveImplementation.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
#include "support/QuietLog.h"
#include "support/TempDataFolder.h"

namespace {

using platform::Key;

// One launch of the island in a data folder, played through scripted keys.
struct IslandLaunch {
    platform::Storage storage;
    platform::Engine engine;
    platform::ScriptedInputSource* keys = nullptr;

    explicit IslandLaunch(const std::filesystem::path& folder) : storage(folder) {
        app::RegisterComponents();
        platform::SceneLoader& loader = platform::SceneLoader::Of(engine);
        const platform::LoadResult loaded =
            loader.LoadScene(app::AssetsFolder() / "scenes" / app::IslandScene::kFileName);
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

    // The nearest wild creature the starting hunting level can catch.
    CreatureStateController* NearestPrey() {
        CreatureStateController* nearest = nullptr;
        float best = 1e9f;
        for (const auto& wild : Creatures().WildCreatures()) {
            if (!wild || wild->CreatureData()->CatchingLevel() > 1)
                continue;
            const float distance = glm::distance(wild->GetTransform().Position(), Player());
            if (distance < best) {
                best = distance;
                nearest = wild.Get();
            }
        }
        return nearest;
    }

    // Holds the keys of the eight-way direction towards the prey for the next frame, as a player chasing
    // it would; close up it lets go, so the character stands facing it.
    void SteerTowards(const CreatureStateController& prey) {
        glm::vec3 way = prey.GetTransform().Position() - Player();
        way.y = 0;
        const float distance = glm::length(way);
        if (distance < 1.8f)
            return;
        way /= distance;
        const uint64_t next = engine.GetClock().FrameCount() + 1;
        const auto hold = [&](Key key) { keys->HoldKey(key, next, next + 1); };
        if (way.x > 0.38f)
            hold(Key::D);
        if (way.x < -0.38f)
            hold(Key::A);
        if (way.z > 0.38f)
            hold(Key::W);
        if (way.z < -0.38f)
            hold(Key::S);
    }

    nlohmann::ordered_json Report() {
        nlohmann::ordered_json report;
        app::AddCreaturesToReport(Scene(), report);
        return report;
    }

    // Runs past the next periodic save check until the save is written.
    void LetTheSaveLand() {
        auto* save = Scene().FindObjectOfType<IdleFramework::SaveImplementation>();
        ASSERT_NE(save, nullptr);
        const auto written = save->SavesWritten();
        engine.RunFor(IdleFramework::SaveImplementation::kSaveCheckSeconds + 0.1);
        for (int i = 0; i < 2000 && save->SavesWritten() == written; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine.Step();
        }
    }
};

}  // namespace

TEST(IslandCreatures, ChasingWithTheKeysCatchesACreatureAndARestartBringsTheFollowerBack) {
    TempDataFolder folder;
    const QuietLog quiet;
    {
        IslandLaunch first(folder.Path());
        for (int frame = 0; frame < 40 * 60 && first.Creatures().CaughtTotal() == 0; ++frame) {
            if (CreatureStateController* prey = first.NearestPrey())
                first.SteerTowards(*prey);
            first.engine.Step();
        }
        const nlohmann::ordered_json report = first.Report();
        EXPECT_GE(report["caught_total"], 1) << "nothing caught in 40 s of chasing";
        EXPECT_EQ(report["creatures_following"], report["caught_total"]);
        first.LetTheSaveLand();
    }
    IslandLaunch second(folder.Path());
    second.engine.StepFrames(2);
    const nlohmann::ordered_json report = second.Report();
    EXPECT_EQ(report["caught_total"], 0) << "a restored follower is not a new catch";
    EXPECT_GE(report["creatures_following"], 1);
    for (const auto& follower : second.Creatures().capturedCreatures)
        EXPECT_TRUE(follower->wasCaptured);
}
