/*
 * Looks up assets, templates and file paths under one mutex, and takes over the contents of a load
 * plan. Commit holds the lock throughout, so a lookup from another thread does not see a
 * half-merged plan. The find methods return pointers to objects the database keeps.
 */
#include "platform/assets/AssetDatabase.h"

#include "platform/assets/LoadPlan.h"

namespace platform {

DataAsset* AssetDatabase::FindAsset(std::string_view id) const {
    std::lock_guard lock(mutex_);
    const auto found = assets_.find(id);
    return found == assets_.end() ? nullptr : found->second.get();
}

const Template* AssetDatabase::FindTemplate(std::string_view id) const {
    std::lock_guard lock(mutex_);
    const auto found = templates_.find(id);
    return found == templates_.end() ? nullptr : found->second.get();
}

bool AssetDatabase::HasFile(const std::string& canonicalPath) const {
    std::lock_guard lock(mutex_);
    return files_.contains(canonicalPath);
}

size_t AssetDatabase::AssetCount() const {
    std::lock_guard lock(mutex_);
    return assets_.size();
}

size_t AssetDatabase::TemplateCount() const {
    std::lock_guard lock(mutex_);
    return templates_.size();
}

void AssetDatabase::Commit(LoadPlan& plan) {
    std::lock_guard lock(mutex_);
    for (auto& asset : plan.assets) {
        // The first asset with an id keeps the slot. A later one goes to the shadowed list: it
        // stays alive but FindAsset does not return it, and pointers already handed out stay
        // valid.
        auto& slot = assets_[asset->AssetId()];
        (slot ? shadowedAssets_.emplace_back() : slot) = std::move(asset);
    }
    for (size_t i = 0; i < plan.templates.size(); ++i) {
        auto& slot = templates_[plan.templates[i]->Name()];
        (slot ? shadowedTemplates_.emplace_back() : slot) = std::move(plan.templates[i]);
    }
    files_.insert(plan.files.begin(), plan.files.end());
    // The moved-from entries are now null, so the plan is emptied.
    plan.assets.clear();
    plan.templates.clear();
}

}  // namespace platform
