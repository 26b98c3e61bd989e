#include "platform/assets/LayerNames.h"

#include <map>
#include <mutex>

namespace platform {

namespace {

struct LayerTable {
    std::mutex mutex;
    std::map<std::string, int, std::less<>> layers{
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
};

LayerTable& Table() {
    static LayerTable table;
    return table;
}

}  // namespace

void RegisterLayerName(std::string name, int layer) {
    std::lock_guard lock(Table().mutex);
    Table().layers[std::move(name)] = layer;
}

std::optional<int> FindLayer(std::string_view name) {
    std::lock_guard lock(Table().mutex);
    const auto found = Table().layers.find(name);
    if (found == Table().layers.end())
        return std::nullopt;
    return found->second;
}

}  // namespace platform
