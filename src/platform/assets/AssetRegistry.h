#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/assets/FieldList.h"
#include "platform/assets/TypeRegistry.h"

namespace platform {

// A data-asset type files can name: how to make one and its settings.
struct AssetType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<DataAsset>()> create;
    void* (*fieldOwner)(DataAsset&) = nullptr;
    std::vector<FieldEntry> fields;

    Json Write(const DataAsset& asset) const;
};

// The data-asset types files can name.
//
//   AssetRegistry::Global().Register<CurrencyData>("CurrencyData");
class AssetRegistry : public TypeRegistry<AssetType> {
public:
    static AssetRegistry& Global();

    template <typename T>
    const AssetType& Register(std::string name);

    // A fresh asset of the type with its defaults, known by the id.
    static std::unique_ptr<DataAsset> Create(const AssetType& type, std::string id);

private:
    AssetRegistry() : TypeRegistry("data-asset") {}
};

template <typename T>
const AssetType& AssetRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<DataAsset, T> && std::is_default_constructible_v<T>,
                  "registered data assets derive from DataAsset and have a default constructor");
    FieldList<T> list = FieldList<T>::Of();
    AssetType type;
    type.name = std::move(name);
    type.type = typeid(T);
    type.create = [] { return std::make_unique<T>(); };
    type.fieldOwner = [](DataAsset& asset) -> void* { return static_cast<T*>(&asset); };
    type.fields = list.Fields();
    return Add(std::move(type));
}

}  // namespace platform
