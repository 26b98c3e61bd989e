#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace platform {
class Texture;
struct IconStroke;
}  // namespace platform
namespace IdleFramework {
class CreatureData;
}

// A species' sign on gates, stations and notices: a small picture of the animal on a pale disc of its
// merge colour. Drawn once per look and shared by every sign that shows it. Main thread only.
std::shared_ptr<platform::Texture> SpeciesIcon(const IdleFramework::CreatureData& data);

// The picture of the species whose icon is named so (its data's "icon"), drawn in the given colour;
// empty for a name that is no species.
std::vector<platform::IconStroke> SpeciesPicture(std::string_view icon, glm::vec4 color);

// The icon's pale disc behind a species picture of that colour.
glm::vec4 SpeciesBackground(glm::vec4 color);
