#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/assets/FieldList.h"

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

// Maps the type names used in data-asset files to asset types. Types register at start-up, on the main
// thread, before the first file loads; loading threads only read.
//
//   AssetRegistry::Global().Register<CurrencyData>("CurrencyData");
class AssetRegistry {
public:
    static AssetRegistry& Global();

    template <typename T>
    const AssetType& Register(std::string name);

    const AssetType* Find(std::string_view name) const;
    const AssetType* Find(std::type_index type) const;
    std::vector<std::string> Names() const;

    // A fresh asset of the type with its defaults, known by the id.
    static std::unique_ptr<DataAsset> Create(const AssetType& type, std::string id);

private:
    const AssetType& Add(AssetType type);

    mutable std::shared_mutex mutex_;
    std::deque<AssetType> types_;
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
