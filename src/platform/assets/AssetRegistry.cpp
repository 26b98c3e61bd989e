#include "platform/assets/AssetRegistry.h"

#include <mutex>
#include <stdexcept>

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace platform {

Json AssetType::Write(const DataAsset& asset) const {
    Json values = Json::object();
    void* owner = fieldOwner(const_cast<DataAsset&>(asset));
    for (const FieldEntry& entry : fields)
        values[entry.name] = entry.write(owner);
    return values;
}

AssetRegistry& AssetRegistry::Global() {
    static AssetRegistry registry;
    return registry;
}

const AssetType& AssetRegistry::Add(AssetType type) {
    std::unique_lock lock(mutex_);
    for (const AssetType& known : types_) {
        if (known.name != type.name && known.type != type.type)
            continue;
        if (known.name == type.name && known.type == type.type)
            return known;
        throw std::logic_error("data-asset type \"" + type.name + "\" clashes with the registered \"" +
                               known.name + "\"");
    }
    types_.push_back(std::move(type));
    return types_.back();
}

const AssetType* AssetRegistry::Find(std::string_view name) const {
    std::shared_lock lock(mutex_);
    for (const AssetType& type : types_) {
        if (type.name == name)
            return &type;
    }
    return nullptr;
}

const AssetType* AssetRegistry::Find(std::type_index type) const {
    std::shared_lock lock(mutex_);
    for (const AssetType& known : types_) {
        if (known.type == type)
            return &known;
    }
    return nullptr;
}

std::vector<std::string> AssetRegistry::Names() const {
    std::shared_lock lock(mutex_);
    std::vector<std::string> names;
    for (const AssetType& type : types_)
        names.push_back(type.name);
    return names;
}

std::unique_ptr<DataAsset> AssetRegistry::Create(const AssetType& type, std::string id) {
    std::unique_ptr<DataAsset> asset = type.create();
    asset->assetId_ = std::move(id);
    return asset;
}

std::string RegisteredTypeName(std::type_index type) {
    if (const ComponentType* component = ComponentRegistry::Global().Find(type))
        return component->name;
    if (const AssetType* asset = AssetRegistry::Global().Find(type))
        return asset->name;
    return type.name();
}

std::string ObjectPath(const SceneObject& object) {
    std::string path = object.Name();
    for (const Transform* parent = object.GetTransform().Parent(); parent; parent = parent->Parent()) {
        path = parent->Owner().Name() + "/" + path;
    }
    return path;
}

}  // namespace platform
