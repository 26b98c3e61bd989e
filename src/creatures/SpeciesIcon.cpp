/*
 * Builds a round icon from a species' colour and first letter, keeping each one in a static map
 * for later calls.
 */
#include "creatures/SpeciesIcon.h"

#include <map>
#include <string>
#include <tuple>

#include "creatures/CreatureData.h"
#include "platform/render/Icon.h"

std::shared_ptr<platform::Texture> SpeciesIcon(const IdleFramework::CreatureData& data) {
    using Look = std::tuple<float, float, float, float, std::string>;
    static std::map<Look, std::shared_ptr<platform::Texture>> drawn;
    const glm::vec4 color = data.MergeVFXMaterial();
    const std::string letter = data.CreatureName().empty() ? "?" : data.CreatureName().substr(0, 1);
    // Indexing inserts an empty pointer for a new look, which the test below takes as not drawn
    // yet.
    auto& icon = drawn[Look{color.r, color.g, color.b, color.a, letter}];
    if (!icon)
        icon = platform::MakeIcon(platform::IconShape::Circle, color, letter);
    return icon;
}
