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

void SaveImplementation::CheckReadable(const IdleFramework::SaveData& data) {
    ForEachSavedEntity([&](SavedEntityImplementation& entity) {
        const auto* record = data.entities.Find(entity.Id());
        // An empty record (a fresh start, or the records made for a rejected save) holds nothing to
        // check, so the listeners need not write a state to compare it with.
        if (!record || !*record || (*record)->data.empty())
            return;
        try {
            (*record)->CheckReadableAs(entity.CurrentState());
        } catch (const SaveValueError& error) {
            throw SaveValueError("entity \"" + entity.Id() + "\", " + error.what());
        }
    });
}

void SaveImplementation::OnLoadData(IdleFramework::SaveData& data) {
    // Every value is checked before the first listener takes one: a rejected save must leave no trace.
    CheckReadable(data);
    ForEachSavedEntity([&](SavedEntityImplementation& entity) {
        const auto* record = data.entities.Find(entity.Id());
        if (!record)
            return;
        // The entity's listeners write this record from now on.
        (*record)->textAsRead.clear();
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
