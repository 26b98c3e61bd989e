#pragma once

#include "persistence/SavedEntityData.h"
#include "persistence/SavedRange.h"

namespace IdleFramework {

// A component that keeps state across restarts. It registers with the saved entity above it at
// creation (SaveManager<SaveData>::AddListener(this)), marks it after a change
// (SaveManager<SaveData>::SetDirty(this)), and writes and reads its keys in the shared record.
class ISavedEntityListener {
public:
    virtual ~ISavedEntityListener() = default;
    // Writes every key of this component (not only the changed ones).
    virtual void SaveState(SavedEntityData& saveData) = 0;
    // Reads each key with the current value as the default.
    virtual void LoadSavedState(SavedEntityData& saveData) = 0;
    // Adds the accepted range of each saved number this component reads; the load brings a stored
    // value into its range before LoadSavedState sees it.
    virtual void AddSavedRanges(SavedRanges& /*ranges*/) const {}
};

}  // namespace IdleFramework
