#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "ui/IconLibrary.h"

namespace {

// Every "icon" an asset names, with its file: the island's upgrades, currencies and species.
std::set<std::string> AuthoredIcons(const std::filesystem::path& folder) {
    std::set<std::string> icons;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (node.is_object()) {
            for (const auto& [key, value] : node.items()) {
                if (key == "icon" && value.is_string())
                    icons.insert(value.get<std::string>());
                walk(value);
            }
        } else if (node.is_array()) {
            for (const auto& value : node)
                walk(value);
        }
    };
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream file(entry.path());
        walk(nlohmann::json::parse(file, nullptr, false, true));
    }
    return icons;
}

}  // namespace

// A new upgrade or species authored without a drawing would fall back to its first letter.
TEST(IconLibrary, EveryAuthoredUpgradeAndSpeciesIconIsAPicture) {
    const std::set<std::string> icons = AuthoredIcons(std::filesystem::path(MENAGERIE_ASSETS) / "data");
    ASSERT_TRUE(icons.contains("bow") && icons.contains("beetle")) << "the data folder was not read";
    // Money's coin and the gem are signs, not pictures.
    for (const std::string& name : icons) {
        if (name == "coin" || name == "gem")
            continue;
        EXPECT_TRUE(IconLibrary::HasPicture(name)) << name;
    }
    EXPECT_FALSE(IconLibrary::HasPicture("no_such_icon"));
}
