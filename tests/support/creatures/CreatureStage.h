#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GameScenes.h"
#include "creatures/CreatureData.h"
#include "creatures/CreatureManager.h"
#include "creatures/CreatureStateController.h"
#include "foundation/GameManager.h"
#include "foundation/MainOverlay.h"
#include "foundation/Seam.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "idle/UpgradeController.h"
#include "idle/UpgradeModifierController.h"
#include "persistence/SaveImplementation.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
#include "player/PlayerController.h"

class FieldOfView;

namespace creaturetest {

using namespace platform;
using IdleFramework::CreatureData;

// Counts the overlay refreshes and reads the follower counter the way the overlay shows it.
struct HudProbe : Component, MainOverlay {
    int refreshes = 0;
    bool maxShown = false;
    std::string counter;

    void UpdateMainUI() override {
        ++refreshes;
        CreatureManager* manager = CreatureManager::Instance();
        counter = manager->CanCaptureCreature() ? std::to_string(manager->capturedCreatures.size()) + "/" +
                                                      std::to_string(manager->maxNumberOfCreatures())
                                                : "MAX";
    }
    void ActivateMaxUI(bool active) override { maxShown = active; }
    void OnEnable() override { Seam<MainOverlay>::Fill(*this); }
    void OnDisable() override { Seam<MainOverlay>::Clear(*this); }
};

// A small island for creatures: 40 × 40 of walkable ground, the species from the game's own asset
// files, an economy with one counting currency per species and the hunting, capacity and efficiency
// upgrades, the player, the game manager with the catalogue, and the creature manager with the catch
// effect and the rope from the creature kit.
struct CreatureStage {
    struct Settings {
        float capacity = 3;
        float efficiency = 0;
        int huntingLevel = 1;
        // Counting currencies' amounts before the start, by species id.
        std::vector<std::pair<std::string, float>> counts;
        std::vector<std::string> species = {"beetle", "elephant", "bat", "snail", "special_bat"};
        // When set, the counts are kept in a save file in this folder and loaded at the start.
        std::filesystem::path saveFolder;
    };

    std::optional<Storage> storage;
    Engine engine;
    SceneLoader& loader = SceneLoader::Of(engine);
    IdleFramework::IdleManager* idle = nullptr;
    IdleFramework::UpgradeController* hunting = nullptr;
    IdleFramework::UpgradeController* capacity = nullptr;
    IdleFramework::UpgradeController* efficiency = nullptr;
    IdleFramework::UpgradeModifierController* capacityValue = nullptr;
    IdleFramework::UpgradeModifierController* efficiencyValue = nullptr;
    PlayerController* player = nullptr;
    GameManager* game = nullptr;
    CreatureManager* manager = nullptr;
    HudProbe* hud = nullptr;
    IdleFramework::SaveImplementation* save = nullptr;
    std::vector<CreatureData*> catalogue;

    // Settings changed from their defaults: With([](Settings& s) { s.capacity = 2.5f; }).
    template <typename Change>
    static Settings With(Change change) {
        Settings settings;
        change(settings);
        return settings;
    }

    CreatureStage() : CreatureStage(Settings{}) {}
    explicit CreatureStage(const Settings& settings);

    CreatureData& Species(const std::string& id) const;
    IdleFramework::CurrencyController& Count(const std::string& id) const;
    // A wild creature from the species' template, as a nest makes it (listed as wild).
    CreatureStateController& Spawn(const std::string& id, glm::vec3 position);
    // The player's sight: a flat cone just above the ground, drawn and colliding with the same mesh;
    // tune sets its figures before it starts.
    FieldOfView& AddSight(const std::function<void(FieldOfView&)>& tune = {});
    void MovePlayer(glm::vec3 position) { player->GetTransform().SetPosition(position); }
    void Frames(int count) { engine.StepFrames(count); }
    void Seconds(double seconds) { engine.RunFor(seconds); }
    // Runs past the next periodic save check until the save is written.
    bool SaveNow();
};

}  // namespace creaturetest
