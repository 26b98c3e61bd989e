#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "GameScenes.h"
#include "IslandScene.h"

// The island with ten nests on every tile, every tile open, and the shop open with ten times the
// customers arriving ten times as often; written as a scene file into folder, whose path it returns.
inline std::filesystem::path WriteStressScene(const std::filesystem::path& folder) {
    std::ifstream in(app::AssetsFolder() / "scenes" / app::IslandScene::kFileName);
    std::stringstream text;
    text << in.rdbuf();
    // Template and data paths are relative to the island's folder; the stress scene lives elsewhere.
    const std::string assets = app::AssetsFolder().string() + "/";
    std::string body =
        std::regex_replace(text.str(), std::regex(R"(\.\./(templates|data)/)"), assets + "$1/");
    body = std::regex_replace(body, std::regex("^//.*$", std::regex::multiline), "");
    nlohmann::json scene = nlohmann::json::parse(body);
    // Without the tutorial, whose gates keep the shop shut.
    auto& objects = scene["objects"];
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [](const nlohmann::json& object) { return object["name"] == "Onboarding"; }),
                  objects.end());
    for (auto& object : objects) {
        if (object["name"] == "Lab") {
            object["overrides"] =
                nlohmann::json::array({{{"object", "CustomerDoor"},
                                        {"active", true},
                                        {"component", "CustomerManager"},
                                        {"settings", {{"maxCustumers", 50}, {"timeout", 0.6}}}},
                                       {{"object", "Cashier"}, {"active", true}}});
        }
        if (object["name"] != "Tiles")
            continue;
        for (auto& tile : object["children"]) {
            auto& overrides = tile["overrides"];
            overrides.push_back({{"component", "TileController"}, {"settings", {{"unlocked", true}}}});
            for (auto& override : overrides) {
                if (!override.contains("addChildren") || override.value("object", "") != "Land")
                    continue;
                const nlohmann::json nest = override["addChildren"][0];
                for (int copy = 1; copy < 10; ++copy) {
                    nlohmann::json more = nest;
                    more["name"] = "Nest" + std::to_string(copy);
                    more["transform"]["position"] = {-4.5 + copy, 0, -3 + (copy % 3) * 3};
                    override["addChildren"].push_back(more);
                }
            }
        }
    }
    const std::filesystem::path file = folder / "stress.json";
    std::ofstream(file, std::ios::binary) << scene.dump();
    return file;
}
