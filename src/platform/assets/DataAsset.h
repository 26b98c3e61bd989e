#pragma once

#include <string>

namespace platform {

// Base of authored data (species, currencies, upgrades …) read from data-asset files. The asset
// database owns every data asset and keeps it at one address for its whole life, so components and
// other assets hold plain pointers to them.
class DataAsset {
public:
    DataAsset() = default;
    DataAsset(const DataAsset&) = delete;
    DataAsset& operator=(const DataAsset&) = delete;
    virtual ~DataAsset() = default;

    // The id the files refer to it by.
    const std::string& AssetId() const { return assetId_; }

private:
    friend class AssetRegistry;
    std::string assetId_;
};

}  // namespace platform
