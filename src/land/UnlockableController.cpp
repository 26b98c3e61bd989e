#include "land/UnlockableController.h"

#include "foundation/ObjectExtensions.h"
#include "persistence/SaveImplementation.h"

using IdleFramework::SaveData;
using IdleFramework::SaveManager;

void UnlockableController::Awake() {
    SaveManager<SaveData>::AddListener(this);
}

void UnlockableController::Unlock() {
    if (unlocked)
        return;
    unlocked = true;
    SaveManager<SaveData>::SetDirty(this);
    onUnlock.Invoke();
    UpdateState(false);
}

void UnlockableController::UnlockPaidFor() {
    if (unlocked)
        return;
    Unlock();
    // The tutorial moves on in this frame and keeps its step outside the save, so a crash before the
    // next periodic save would leave it past a purchase that was lost.
    SaveManager<SaveData>::SetDirty(this, true);
}

void UnlockableController::UpdateState(bool /*instant*/) {
    if (platform::SceneObject* locked = lockedState.Get())
        ObjectExtensions::ToggleActive(*locked, !unlocked);
    if (platform::SceneObject* open = unlockedState.Get())
        ObjectExtensions::ToggleActive(*open, unlocked);
}

void UnlockableController::LoadSavedState(IdleFramework::SavedEntityData& saveData) {
    unlocked = saveData.GetValue("unlocked", unlocked);
    UpdateState(true);
}

void UnlockableController::SaveState(IdleFramework::SavedEntityData& saveData) {
    saveData.SetValue("unlocked", unlocked);
}
