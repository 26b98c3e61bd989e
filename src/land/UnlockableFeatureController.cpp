/*
 * Copies the state of the watched unlockable onto the content each frame; if either reference is
 * empty, the content stays as it is.
 */
#include "land/UnlockableFeatureController.h"

#include "foundation/ObjectExtensions.h"
#include "land/UnlockableController.h"

void UnlockableFeatureController::Update() {
    platform::SceneObject* shown = content.Get();
    const UnlockableController* watched = unlockable.Get();
    if (!shown || !watched)
        return;
    ObjectExtensions::ToggleActive(*shown,
                                   watched->Unlocked() && watched->GetSceneObject().ActiveInHierarchy());
}
