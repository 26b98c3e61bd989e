/*
 * Measures how long it takes to load scenes from JSON files and to copy a template already in
 * memory. The scene text is generated and written to the temporary folder before timing starts, so
 * only loading and the engine step that switches scenes are timed. Three benchmarks share one
 * loading loop and differ in their input: objects written out in full, tiles referring to a
 * template file, and a flat list of many objects. The fourth loads its template once and then
 * times the instantiation alone. The temporary files are removed when each benchmark ends.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/BuiltinComponents.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"

using namespace platform;

namespace {

// The 19 parts of a settled tile, a spinner on every fifth.
std::string TileParts() {
    std::string children;
    for (int c = 0; c < 19; ++c) {
        // Each raw literal stops in the middle of a JSON string so that the number can be joined
        // on: c = 5 gives the name Part_5. The comma goes before every part but the first, as JSON
        // allows none after the last.
        children +=
            std::string(c ? "," : "") + R"({"name": "Part_)" + std::to_string(c) +
            R"(", "transform": {"position": [1, 0, 2], "rotation": [0, 45, 0]})" +
            (c % 5 == 0
                 ? R"(, "components": [{"type": "Spinner", "settings": {"degreesPerSecond": 10, "axis": [0, 1, 0]}}])"
                 : "") +
            "}";
    }
    return children;
}

// A settled island: 100 tiles of 19 objects each (2,000 with the roots), written out object by object.
std::string SceneText(int tiles) {
    std::string objects;
    for (int t = 0; t < tiles; ++t) {
        objects += std::string(t ? "," : "") + R"({"name": "Tile_)" + std::to_string(t) +
                   R"(", "layer": 8, "children": [)" + TileParts() + "]}";
    }
    return "{\"objects\": [" + objects + "]}";
}

// The same island from a tile template file, each instance placed and with one spinner overridden.
std::string TemplateSceneText(int tiles) {
    std::string objects;
    for (int t = 0; t < tiles; ++t) {
        // Tile t stands at x = t. The override aims at Part_5 because that part carries a spinner
        // (5 is a multiple of 5); its speed goes from the template's 10 to 20. The template name
        // must stay the same as the file name that the benchmark below writes.
        objects += std::string(t ? "," : "") + R"({"name": "Tile_)" + std::to_string(t) +
                   R"(", "template": "menagerie-bench-tile.json", "transform": {"position": [)" +
                   std::to_string(t) +
                   R"(, 0, 0]}, "overrides": [{"object": "Part_5", "component": "Spinner",
                       "settings": {"degreesPerSecond": 20}}]})";
    }
    return "{\"objects\": [" + objects + "]}";
}

std::filesystem::path WriteTemp(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a caller loads it. An existing file of that name is overwritten.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Loads the scene file once per iteration, each load replacing the last.
void LoadSceneRepeatedly(benchmark::State& state, const std::filesystem::path& file) {
    Engine engine;
    SceneLoader& loader = SceneLoader::Of(engine);
    for (auto _ : state) {
        if (!loader.LoadScene(file))
            state.SkipWithError("load failed");
        engine.Step();  // the switch; also destroys the previous copy
    }
    // Read after the loop, outside the timing, from the scene that the last step left in place; it
    // lets the reader check that the input had the intended size.
    state.counters["objects"] = static_cast<double>(engine.GetScene().ObjectCount());
}

void BM_LoadSceneFile2000Objects(benchmark::State& state) {
    RegisterBuiltinComponents();
    // 100 tiles of one root and 19 parts make the 2,000 objects in the name.
    const auto file = WriteTemp("menagerie-bench-scene.json", SceneText(100));
    LoadSceneRepeatedly(state, file);
    std::filesystem::remove(file);
}
BENCHMARK(BM_LoadSceneFile2000Objects)->Unit(benchmark::kMillisecond);

void BM_LoadSceneFile2000ObjectsFromTemplates(benchmark::State& state) {
    RegisterBuiltinComponents();
    // The tile file must exist before the scene that names it is loaded, and must stay until the
    // last iteration, so both files are removed only after the loop.
    const auto tile =
        WriteTemp("menagerie-bench-tile.json",
                  R"({"root": {"name": "Tile", "layer": 8, "children": [)" + TileParts() + "]}}");
    const auto file = WriteTemp("menagerie-bench-template-scene.json", TemplateSceneText(100));
    LoadSceneRepeatedly(state, file);
    std::filesystem::remove(file);
    std::filesystem::remove(tile);
}
BENCHMARK(BM_LoadSceneFile2000ObjectsFromTemplates)->Unit(benchmark::kMillisecond);

// A flat scene: state.range(0) objects side by side at the top level, each with a name and a place.
void BM_LoadSceneFileFlatObjects(benchmark::State& state) {
    RegisterBuiltinComponents();
    std::string objects;
    for (int64_t i = 0; i < state.range(0); ++i) {
        // Lays the objects out in rows of 100: i = 12345 gets x = 45 and z = 123.
        objects += std::string(i ? "," : "") + R"({"name": "Crate_)" + std::to_string(i) +
                   R"(", "transform": {"position": [)" + std::to_string(i % 100) + ", 0, " +
                   std::to_string(i / 100) + "]}}";
    }
    const auto file = WriteTemp("menagerie-bench-flat-scene.json", "{\"objects\": [" + objects + "]}");
    LoadSceneRepeatedly(state, file);
    std::filesystem::remove(file);
}
BENCHMARK(BM_LoadSceneFileFlatObjects)->Arg(50'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

void BM_InstantiateTemplate20Objects(benchmark::State& state) {
    RegisterBuiltinComponents();
    std::string children;
    for (int c = 0; c < 19; ++c) {
        // Unlike the tile's parts, each of these 19 children has a spinner, so one copy makes 20
        // objects and 19 components.
        children +=
            std::string(c ? "," : "") + R"({"name": "Part_)" + std::to_string(c) +
            R"(", "transform": {"position": [0, 1, 0]}, "components": [{"type": "Spinner", "settings": {"degreesPerSecond": 5}}]})";
    }
    const auto file = WriteTemp("menagerie-bench-template.json",
                                R"({"templates": {"Creature": {"children": [)" + children + "]}}}");
    Engine engine;
    SceneLoader& loader = SceneLoader::Of(engine);
    if (!loader.LoadAssets(file))
        state.SkipWithError("load failed");
    // Looked up once before the loop, so the search by name is not part of the measured time.
    const Template* creature = loader.Assets().FindTemplate("Creature");
    Scene& scene = engine.GetScene();
    int made = 0;
    for (auto _ : state) {
        SceneObject& copy = scene.Instantiate(*creature);
        benchmark::DoNotOptimize(&copy);
        // Copies would otherwise pile up for as long as the benchmark runs. Every 256th copy,
        // after about 5,120 new objects, the scene is emptied with the timer paused, so the cost
        // of destroying them stays out of the result.
        if (++made % 256 == 0) {
            state.PauseTiming();
            scene.DestroyLoadedObjects();
            scene.FlushDestroyed();
            state.ResumeTiming();
        }
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_InstantiateTemplate20Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
