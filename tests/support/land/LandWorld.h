#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

#include "idle/CurrencyController.h"
#include "persistence/SaveImplementation.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Layers.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"
#include "support/QuietLog.h"
#include "support/TempDataFolder.h"
#include "support/land/LandBuilder.h"

namespace land_test {

// A data folder and a run of the game on it; Launch starts a new run, as a restart of the game would.
struct LandWorld {
    TempDataFolder folder;
    QuietLog quiet{folder.Path() / "test-log.txt"};
    platform::Storage storage{folder.Path()};
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<LandBuilder> land;

    ~LandWorld() {
        Stop();
        platform::Layers::Reset();
    }

    void Stop() {
        land.reset();
        if (engine)
            engine->Quit();
        engine.reset();
    }

    // A new run whose scene the author function builds on top of the economy.
    void Launch(float money, float ownedTiles, const std::function<void(LandBuilder&)>& author) {
        Stop();
        platform::Layers::Reset();
        LandBuilder::NameLayers();
        engine = std::make_unique<platform::Engine>();
        engine->AddService<platform::Preferences>(storage);
        land = std::make_unique<LandBuilder>(engine->GetScene());
        land->Economy(money, ownedTiles);
        author(*land);
        engine->Step();
    }

    // Runs past the next periodic save check and until that save is stored.
    void Save() {
        engine->RunFor(IdleFramework::SaveImplementation::kSaveCheckSeconds + 0.1);
        auto* save = engine->GetScene().FindObjectOfType<IdleFramework::SaveImplementation>();
        // A mark made while an earlier save was still being written waits for the following check.
        for (int frame = 0; frame < 1'000'000 && (save->IsSaving() || save->IsDirty()); ++frame) {
            engine->Step();
            std::this_thread::yield();
        }
        ASSERT_FALSE(save->IsSaving() || save->IsDirty());
        engine->Step();
    }

    void Seconds(double seconds) { engine->RunFor(seconds); }
    float Money() const { return land->Money().Amount(); }
};

// Moves the character's capsule in one go, the way its motor would over a frame.
inline void Teleport(platform::SceneObject& player, glm::vec3 position) {
    player.GetTransform().SetPosition(position);
}

}  // namespace land_test
