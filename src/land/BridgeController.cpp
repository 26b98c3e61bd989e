/*
 * Mirrors the unlocked state of the parent tile and marks its save record dirty when that changes.
 * The tile is the source of truth, and a missing tile counts as locked.
 */
#include "land/BridgeController.h"

#include "land/TileController.h"
#include "persistence/SaveImplementation.h"

using IdleFramework::SaveData;
using IdleFramework::SaveManager;

bool BridgeController::TileUnlocked() const {
    const TileController* land = tile.Get();
    return land && land->Unlocked();
}

void BridgeController::Awake() {
    tile = GetSceneObject().GetComponentInParent<TileController>(true);
    unlocked = TileUnlocked();
    // Registered last, because the save callbacks read the tile found above.
    SaveManager<SaveData>::AddListener(this);
}

void BridgeController::Update() {
    if (TileUnlocked() == unlocked)
        return;
    unlocked = TileUnlocked();
    SaveManager<SaveData>::SetDirty(this);
}

void BridgeController::SaveState(IdleFramework::SavedEntityData& saveData) {
    saveData.SetValue("unlocked", TileUnlocked());
}

void BridgeController::LoadSavedState(IdleFramework::SavedEntityData& /*saveData*/) {
    // The saved value is ignored in favour of the tile's present state.
    unlocked = TileUnlocked();
}
