#include "persistence/SaveImplementation.h"

#include "platform/scene/Scene.h"

namespace IdleFramework {

template <typename Visit>
void SaveImplementation::ForEachSavedEntity(Visit visit) {
    for (const auto& entity : entities) {
        if (entity && !entity->Ignore())
            visit(*entity);
    }
}

void SaveImplementation::OnInit() {
    std::vector<SavedEntityImplementation*> found;
    GetScene().FindObjectsOfType(found, true);
    entities.assign(found.begin(), found.end());
}

void SaveImplementation::OnFixData(IdleFramework::SaveData& data) {
    ForEachSavedEntity([&](SavedEntityImplementation& entity) {
        if (!data.entities.Contains(entity.Id()))
            data.entities.Set(entity.Id(), std::make_shared<SavedEntityData>());
    });
}

void SaveImplementation::OnLoadData(IdleFramework::SaveData& data) {
    ForEachSavedEntity([&](SavedEntityImplementation& entity) {
        const auto* record = data.entities.Find(entity.Id());
        if (!record)
            return;
        entity.SetDirty(false);
        entity.SetSaveState(*record);
    });
}

void SaveImplementation::OnSaveData(IdleFramework::SaveData& data) {
    ForEachSavedEntity([&](SavedEntityImplementation& entity) {
        const auto* record = data.entities.Find(entity.Id());
        if (!record || !entity.IsDirty())
            return;
        entity.SetDirty(false);
        entity.GetSaveState(**record);
    });
}

}  // namespace IdleFramework
