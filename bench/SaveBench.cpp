// Saving and loading 1,000 saved entities with 5 keys each: the main-thread collection of a save, the
// background serialisation, and the load with every listener restoring.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "persistence/SaveImplementation.h"
#include "persistence/SaveText.h"
#include "platform/engine/Engine.h"
#include "platform/storage/PreferencesText.h"
#include "platform/storage/Storage.h"

namespace {

using namespace IdleFramework;
using Save = SaveManager<IdleFramework::SaveData>;

// Sizes every SaveScene: with five values per listener, one collection of all entities gathers
// 5,000 values.
constexpr int kEntities = 1000;

// SaveState and LoadSavedState must agree on the five key strings, because a key is the only link
// between a stored value and its field. Each load passes the field's present value as the
// fallback, so a record without that key leaves the field as it was.
struct FiveKeysController : platform::Component, ISavedEntityListener {
    int level = 3;
    float amount = 1234.5f;
    float xp = 0.1f;
    bool unlocked = true;
    int onDisplay = 2;

    void Awake() override { Save::AddListener(this); }
    void SaveState(SavedEntityData& record) override {
        record.SetValue("level", level);
        record.SetValue("main_amount", amount);
        record.SetValue("xp", xp);
        record.SetValue("unlocked", unlocked);
        record.SetValue("onDisplay", onDisplay);
    }
    void LoadSavedState(SavedEntityData& record) override {
        level = record.GetValue("level", level);
        amount = record.GetValue("main_amount", amount);
        xp = record.GetValue("xp", xp);
        unlocked = record.GetValue("unlocked", unlocked);
        onDisplay = record.GetValue("onDisplay", onDisplay);
    }
};

// Opens the main-thread part of a save to measurement.
struct BenchSave : SaveImplementation {
    // Both steps work on the manager's own SavedData, fix first and then save, so the collected
    // state stays there for WriteSaveText to read afterwards.
    void Collect() {
        OnFixData(SavedData());
        OnSaveData(SavedData());
    }
};

// A data folder, an engine and a scene with the entities, loaded once and saved once.
struct SaveScene {
    std::filesystem::path folder;
    // Declared before the engine, so it is destroyed after it: members go in reverse order.
    std::unique_ptr<platform::Storage> storage;
    platform::Engine engine;
    BenchSave* save = nullptr;
    // Borrowed pointers to components that live in the engine's scene; they are kept so MarkAll
    // can reach each entity without a search.
    std::vector<SavedEntityImplementation*> entities;

    SaveScene() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a mutable
        // string and not a temporary path.
        std::string pattern = (std::filesystem::temp_directory_path() / "menagerie-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        storage = std::make_unique<platform::Storage>(folder);
        platform::Scene& scene = engine.GetScene();
        {
            platform::Scene::BuildScope build(scene);
            save = &scene.CreateObject("Save").AddComponent<BenchSave>();
            save->saveLocation = SaveLocation::DataFile;
            for (int i = 0; i < kEntities; ++i) {
                platform::SceneObject& object = scene.CreateObject("Entity");
                auto& entity = object.AddComponent<SavedEntityImplementation>();
                entity.id = SavedEntityImplementation::NewId();
                entities.push_back(&entity);
                // The listener sits on a child of the entity's object, not on the object itself.
                scene.CreateObject("Listener", &object.GetTransform()).AddComponent<FiveKeysController>();
            }
        }
        engine.Step();
        save->LoadData();
        // The collection that follows fills SavedData, and the serialise and load benchmarks
        // depend on it: they write that data without collecting again.
        MarkAll();
        save->Collect();
    }
    ~SaveScene() {
        // The overload taking an error code reports a failed removal there instead of throwing,
        // which would end the program from inside a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    void MarkAll() {
        for (SavedEntityImplementation* entity : entities)
            entity->SetDirty(true);
    }
};

void BM_SaveCollect(benchmark::State& state) {
    SaveScene scene;
    for (auto _ : state) {
        // Marking is repeated before each collection so that every pass starts with all entities
        // dirty; its 1,000 calls are part of the measured time.
        scene.MarkAll();
        scene.save->Collect();
    }
}
BENCHMARK(BM_SaveCollect)->Unit(benchmark::kMillisecond);

void BM_SaveSerialise(benchmark::State& state) {
    SaveScene scene;
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteSaveText(scene.save->SavedData()));
    // One more write after the loop supplies the text's length. With 50 iterations of a
    // 200,000-byte text, 10,000,000 bytes are reported, from which the library derives a rate.
    state.SetBytesProcessed(state.iterations() * WriteSaveText(scene.save->SavedData()).size());
}
BENCHMARK(BM_SaveSerialise)->Unit(benchmark::kMillisecond);

// Our save writer beside nlohmann-json dumping the same entities (read from our own text, so every id, key
// and value is the same), both in one run; "ratio" is ours over the library's.
void BM_SaveSerialiseBesideBareJson(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    SaveScene scene;
    // The ordered variant keeps keys in the order of the text, where plain nlohmann::json would
    // sort them. Parsing happens once, outside the timed part.
    const nlohmann::ordered_json same = nlohmann::ordered_json::parse(WriteSaveText(scene.save->SavedData()));
    double ours = 0, bare = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(WriteSaveText(scene.save->SavedData()));
        // This one reading ends our interval and starts the library's, so the two writers are
        // timed back to back in the same iteration.
        const auto middle = Clock::now();
        benchmark::DoNotOptimize(same.dump());
        const auto end = Clock::now();
        ours += std::chrono::duration<double>(middle - start).count();
        bare += std::chrono::duration<double>(end - middle).count();
        // Only our writer's time counts as the iteration time; the dump shows up solely in the
        // counters. UseManualTime in the registration is what makes this value count.
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = 1000.0 * ours / runs;
    state.counters["bare_ms"] = 1000.0 * bare / runs;
    // A quotient of totals, so the iteration count cancels out: 2 s of ours against 4 s of the
    // library's gives 0.5, and below 1 means ours is faster.
    state.counters["ratio"] = ours / bare;
}
BENCHMARK(BM_SaveSerialiseBesideBareJson)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SaveLoadAndRestore(benchmark::State& state) {
    SaveScene scene;
    platform::WriteResult written =
        scene.storage->WriteAtomic("save_data.json", WriteSaveText(scene.save->SavedData()));
    // An error set before the loop makes it run zero iterations, so a failed write yields no
    // timing.
    if (!written)
        state.SkipWithError(written.error.c_str());
    for (auto _ : state)
        scene.save->LoadData();
    state.counters["records"] = static_cast<double>(scene.save->RecordsLoaded());
}
BENCHMARK(BM_SaveLoadAndRestore)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A hand-edited or damaged preferences file of many keys: reading grows with n log n, not n².
void BM_PreferencesReadManyKeys(benchmark::State& state) {
    const auto keys = static_cast<int>(state.range(0));
    nlohmann::json values = nlohmann::json::object();
    for (int i = 0; i < keys; ++i)
        values["key_" + std::to_string(i)] = i;
    const std::string text = values.dump();
    for (auto _ : state) {
        // Declared inside the loop so each read starts from a null value; destroying the filled
        // object is therefore timed too.
        nlohmann::json read;
        benchmark::DoNotOptimize(platform::ReadPreferencesText(text, read));
    }
    // Gives the library the n for this run; Complexity() in the registration fits a growth curve
    // through the times of the 10,000 and 100,000 runs.
    state.SetComplexityN(keys);
}
BENCHMARK(BM_PreferencesReadManyKeys)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

// A save text of many records: the reader keeps each record once, so the time grows with the records.
void BM_SaveTextReadManyRecords(benchmark::State& state) {
    const auto records = static_cast<int>(state.range(0));
    nlohmann::json entities = nlohmann::json::object();
    // Each record has a distinct id and a single value: i = 7 gives "entity_7" holding {"data":
    // {"level": 7}}.
    for (int i = 0; i < records; ++i)
        entities["entity_" + std::to_string(i)] = {{"data", {{"level", i}}}};
    const std::string text = nlohmann::json{{"entities", entities}}.dump();
    for (auto _ : state) {
        // A fresh SaveData per iteration keeps records of an earlier read from being present in
        // the next one.
        IdleFramework::SaveData data;
        IdleFramework::ReadSaveText(text, data);
        benchmark::DoNotOptimize(data);
    }
    state.SetComplexityN(records);
}
BENCHMARK(BM_SaveTextReadManyRecords)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
