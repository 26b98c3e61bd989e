#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/scene/Template.h"

namespace platform {

struct LoadPlan;

// The data assets and templates of every file loaded so far, by id. They stay for the database's whole
// life at one address, so fields point at them directly; a file is read once however often it is
// included. Look-ups are safe from loading threads; Commit runs on the main thread.
class AssetDatabase {
public:
    AssetDatabase() = default;
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    DataAsset* FindAsset(std::string_view id) const;
    template <typename T>
    T* Get(std::string_view id) const {
        return dynamic_cast<T*>(FindAsset(id));
    }
    const Template* FindTemplate(std::string_view id) const;
    bool HasFile(const std::string& canonicalPath) const;

    size_t AssetCount() const;
    size_t TemplateCount() const;

    // Takes over a checked load's assets and templates.
    void Commit(LoadPlan& plan);

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> assets_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
    std::set<std::string> files_;
    // Loads that ran side by side may both bring a file; the later copies stay alive for the objects
    // that point at them but are not found by id.
    std::vector<std::unique_ptr<DataAsset>> shadowedAssets_;
    std::vector<std::unique_ptr<Template>> shadowedTemplates_;
};

}  // namespace platform
