#pragma once

#include <filesystem>
#include <memory>

#include "platform/assets/LoadPlan.h"

namespace platform {

class AssetDatabase;

// Limits of one load: far above what the game's scenes need (the island has about a thousand objects,
// templates nested four deep and includes three deep), low enough that no set of files can exhaust the
// loader's stack or memory. Objects count those of every template instance and template of the load.
inline constexpr size_t kLoadMaxTemplateDepth = 32;
inline constexpr size_t kLoadMaxIncludeDepth = 32;
inline constexpr size_t kLoadMaxObjects = 500'000;

// Reads a scene or data-asset file with every file it includes, decodes and checks all of it, and
// returns the plan, or a plan whose errors say what is wrong. Creates no scene objects, so it runs on a
// loading thread; the database is only read.
//
// The file format (JSON, comments allowed):
//   { "include": ["../data/currencies.json"],
//     "assets":    { "coins": { "type": "CurrencyData", "settings": { … } } },
//     "templates": { "Coin": { "components": […], "children": […] } },
//     "objects":   [ { "name": "Island", "active": true, "layer": "Default", "tag": "Untagged",
//                      "transform": { "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
//                      "components": [ { "type": "Spinner", "enabled": true, "settings": { … } } ],
//                      "children": [ … ] } ] }
// Only the scene file itself holds "objects". Paths inside a template start with the template's id, the
// name of its root; other paths in a template name objects of the scene file that includes it.
//
// An object can be an instance of a template file ({ "include": […], "root": { …one object… } }):
//   { "name": "Tile_2_1", "template": "../templates/tile.json", "transform": { … },
//     "overrides": [ { "object": "PaySpot", "active": true, "transform": { … },
//                      "component": "TileUnlockInteractionTrigger", "enabled": true, "settings": { … },
//                      "addComponents": [ … ], "addChildren": [ … ], "removeChildren": ["Cost/Label"] } ] }
// "object" is a path of names below the instance's root (left out: the root). Overrides apply in order
// over the template, and a template's own instances come first, so the outermost file has the last
// word. In a template file, paths that start with its root's name point inside the instance; a scene
// file's paths (overrides included) are the scene's.
std::unique_ptr<LoadPlan> PlanLoad(const std::filesystem::path& file, bool expectScene,
                                   const AssetDatabase& database);

}  // namespace platform
