// Fuzz target for the scene-file reader (run by CTest for 30 s on top of fuzz/corpus/scene, our own
// scene, template and data files). Each input becomes a scene file beside a copy of the game's
// templates and data, so its includes and template instances resolve as in the game; every component
// type of the game is registered, so the components a file names are read as in the game. The reader must
// answer with a plan or errors: no crash, no hang, no unbounded memory, whatever the file holds.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "GameScenes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/FilePlanner.h"

namespace {

std::filesystem::path sceneFile;

// The game's assets folder, beside this file's folder in the source tree.
std::filesystem::path AssetsFolder() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/menagerie-scene-fuzz-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    for (const char* part : {"templates", "data"})
        std::filesystem::copy(AssetsFolder() / part, folder / part, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(folder / "scenes");
    sceneFile = folder / "scenes" / "input.json";
    app::RegisterComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::ofstream(sceneFile, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    const platform::AssetDatabase database;
    const auto plan = platform::PlanLoad(sceneFile, true, database);
    if (!plan)
        __builtin_trap();
    return 0;
}
