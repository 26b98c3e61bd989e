#include "platform/assets/LayerNames.h"

#include "platform/physics/Layers.h"

namespace platform {

// Files name the same layers physics queries and collision filters use, so there is one table.
void RegisterLayerName(std::string name, int layer) {
    Layers::SetLayerName(layer, std::move(name));
}

std::optional<int> FindLayer(std::string_view name) {
    const int layer = Layers::NameToLayer(name);
    if (layer < 0)
        return std::nullopt;
    return layer;
}

}  // namespace platform
