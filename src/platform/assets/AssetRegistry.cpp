/*
 * Writes a data asset's fields as JSON, makes assets under their ids, and turns types and scene
 * objects into readable names for messages and debugging views.
 */
#include "platform/assets/AssetRegistry.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace platform {

Json AssetType::Write(const DataAsset& asset) const {
    return WriteFields(fields, fieldOwner(const_cast<DataAsset&>(asset)));
}

AssetRegistry& AssetRegistry::Global() {
    static AssetRegistry registry;
    return registry;
}

std::unique_ptr<DataAsset> AssetRegistry::Create(const AssetType& type, std::string id) {
    std::unique_ptr<DataAsset> asset = type.create();
    asset->assetId_ = std::move(id);
    return asset;
}

std::string RegisteredTypeName(std::type_index type) {
    // Components are tried before data assets; a type in neither registry gets the
    // implementation-defined name from type_index.
    if (const ComponentType* component = ComponentRegistry::Global().Find(type))
        return component->name;
    if (const AssetType* asset = AssetRegistry::Global().Find(type))
        return asset->name;
    return type.name();
}

std::string ObjectPath(const SceneObject& object) {
    std::string path = object.Name();
    for (const Transform* parent = object.GetTransform().Parent(); parent; parent = parent->Parent()) {
        // Prepending while walking up puts the root first: "PaySpot", then "Tile_03/PaySpot", then
        // "Island/Tile_03/PaySpot".
        path = parent->Owner().Name() + "/" + path;
    }
    return path;
}

}  // namespace platform
