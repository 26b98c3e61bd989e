#include "persistence/SaveImplementation.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace IdleFramework {

namespace {

// The value a stored number is read as, or nothing when it is not a number (its type was checked already).
std::optional<double> ReadAsNumber(const SaveValue& value) {
    if (std::holds_alternative<bool>(value.Get()) || std::holds_alternative<std::string>(value.Get()) ||
        value.IsNull())
        return std::nullopt;
    return value.As<double>();
}

double IntoRange(double stored, const SavedRange& range) {
    const double whole = range.whole ? std::floor(stored) : stored;
    return std::clamp(whole, range.min, range.max);
}

// The stored value in the type the listener wrote, so the record keeps the key's type.
SaveValue Replacement(double read, const SavedRange& range) {
    if (range.whole)
        return SaveValue(static_cast<std::int64_t>(read));
    return SaveValue(read);
}

}  // namespace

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

std::vector<SavedRangeNote> SaveImplementation::OutOfRange(const IdleFramework::SaveData& data) {
    std::vector<SavedRangeNote> notes;
    ForEachSavedEntity([&](SavedEntityImplementation& entity) {
        const auto* record = data.entities.Find(entity.Id());
        if (!record || !*record)
            return;
        for (const SavedRange& range : entity.Ranges()) {
            const SaveValue* stored = (*record)->data.Find(range.key);
            const std::optional<double> number = stored ? ReadAsNumber(*stored) : std::nullopt;
            if (!number)
                continue;
            const double read = IntoRange(*number, range);
            if (read != *number)
                notes.push_back({entity.Id(), range.key, *number, read, range});
        }
    });
    return notes;
}

void SaveImplementation::ClampToRanges(IdleFramework::SaveData& data) {
    for (const SavedRangeNote& note : OutOfRange(data)) {
        platform::Log("[SaveManager::LoadData] " + Describe(note));
        (*data.entities.Find(note.entity))->data.Set(note.key, Replacement(note.read, note.range));
    }
}

void SaveImplementation::OnLoadData(IdleFramework::SaveData& data) {
    // Every value is checked before the first listener takes one: a rejected save must leave no trace.
    CheckReadable(data);
    ClampToRanges(data);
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
