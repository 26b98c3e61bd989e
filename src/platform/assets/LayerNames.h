#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Names files may use for layers: the physics layer names (platform::Layers). "Default" (0),
// "TransparentFX" (1), "Ignore Raycast" (2), "Water" (4) and "UI" (5) are known from the start; the game
// adds its own at start-up, before the first load.
void RegisterLayerName(std::string name, int layer);
std::optional<int> FindLayer(std::string_view name);

}  // namespace platform
