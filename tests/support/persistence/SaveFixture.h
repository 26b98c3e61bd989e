#pragma once

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "persistence/SaveImplementation.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"
#include "support/QuietLog.h"
#include "support/TempDataFolder.h"

namespace savetest {

// Two records' ids the save tests write and read back.
inline const std::string kA = "0f8fad5b-d9cb-469f-a165-70867728950e";
inline const std::string kB = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

using namespace IdleFramework;
using Save = SaveManager<IdleFramework::SaveData>;

// Stands for the game's saved components: an int, a float and a bool under its own prefix.
struct CounterController : platform::Component, ISavedEntityListener {
    std::string prefix = "c";
    int level = 0;
    float amount = 0.5f;
    bool unlocked = false;
    int saves = 0;
    int restores = 0;
    bool markInAwake = false;

    void Awake() override {
        Save::AddListener(this);
        if (markInAwake)
            Save::SetDirty(this);
    }
    void SaveState(SavedEntityData& record) override {
        ++saves;
        record.SetValue(prefix + "_level", level);
        record.SetValue(prefix + "_amount", amount);
        record.SetValue("unlocked", unlocked);
    }
    void LoadSavedState(SavedEntityData& record) override {
        ++restores;
        level = record.GetValue(prefix + "_level", level);
        amount = record.GetValue(prefix + "_amount", amount);
        unlocked = record.GetValue("unlocked", unlocked);
    }
    void Change(int newLevel) {
        level = newLevel;
        amount = newLevel * 0.5f;
        Save::SetDirty(this);
    }
};

// Stands for the idle manager, which loads the save at its first frame (or later, when delayed).
struct LoaderController : platform::Component {
    SaveImplementation* save = nullptr;
    float delaySeconds = 0;
    void Start() override { StartRoutine(Load()); }
    platform::Routine Load() {
        if (delaySeconds > 0)
            co_await platform::WaitForSeconds(delaySeconds);
        save->LoadData();
    }
};

// A data folder with storage and preference store, an engine, and a scene holding a save manager,
// a loader and saved entities with one counter each.
class SaveFixture : public ::testing::Test {
protected:
    TempDataFolder folder;
    QuietLog quiet{folder.Path() / "test-log.txt"};
    platform::Storage storage{folder.Path()};
    std::unique_ptr<platform::Engine> engine;
    SaveImplementation* save = nullptr;
    std::vector<CounterController*> counters;
    // As in a window: the task runner does not join background threads every frame, so a save's
    // serialisation really runs beside the frames.
    bool realThreads = false;

    void TearDown() override { engine.reset(); }

    struct EntityPlan {
        std::string id;
        bool ignore = false;
        bool markInAwake = false;
    };

    // Starts a run: a new engine and scene, as a new launch of the game would.
    void Launch(SaveLocation location, const std::vector<EntityPlan>& entities, float loadDelay = 0) {
        engine.reset();
        engine = std::make_unique<platform::Engine>(platform::Engine::Settings{.headless = !realThreads});
        engine->AddService<platform::Preferences>(storage);
        counters.clear();
        platform::Scene& scene = engine->GetScene();
        platform::Scene::BuildScope build(scene);
        save = &scene.CreateObject("Save").AddComponent<SaveImplementation>();
        save->saveLocation = location;
        auto& loader = scene.CreateObject("Idle").AddComponent<LoaderController>();
        loader.save = save;
        loader.delaySeconds = loadDelay;
        for (const EntityPlan& plan : entities) {
            platform::SceneObject& object = scene.CreateObject("Entity " + plan.id);
            auto& entity = object.AddComponent<SavedEntityImplementation>();
            entity.id = plan.id;
            entity.ignore = plan.ignore;
            platform::SceneObject& child = scene.CreateObject("Counter", &object.GetTransform());
            auto& counter = child.AddComponent<CounterController>();
            counter.markInAwake = plan.markInAwake;
            counters.push_back(&counter);
        }
    }

    // Runs frames until the running save has been stored (its thread runs in real time).
    void FinishSave() {
        for (int frame = 0; frame < 1'000'000 && save->IsSaving(); ++frame) {
            engine->Step();
            std::this_thread::yield();
        }
        ASSERT_FALSE(save->IsSaving());
    }
    // Past the next periodic check, and the save it started stored.
    void RunPastCheck() {
        engine->RunFor(Save::kSaveCheckSeconds + 0.1);
        FinishSave();
    }

    std::string Stored(SaveLocation location) {
        if (location == SaveLocation::DataFile)
            return folder.Read("save_data.json");
        return platform::Preferences::Current().GetString("save_data");
    }
    std::string LogText() { return folder.Read("test-log.txt"); }
};

}  // namespace savetest
