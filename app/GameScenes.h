#pragma once

#include <filesystem>

#include "Options.h"
#include "platform/assets/SceneLoader.h"

namespace app {

// Makes every component and data-asset type that scene files may name known to the loader, and the
// game's layer names with them.
void RegisterComponents();

// The folder of scene files and data assets: beside the executable when installed that way, else the
// source tree the executable was built from.
std::filesystem::path AssetsFolder();

// Loads the scene the run starts with: the file given with --scene, or the loading scene, which then
// loads the island. A bad file fails here, before anything is built.
platform::LoadResult StartScenes(platform::SceneLoader& loader, const Options& options);

}  // namespace app
