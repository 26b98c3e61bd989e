/*
 * Subscribes to each unlockable found at start and keeps the listener ids, so that destruction can
 * take the same listeners off again.
 */
#include "land/UnlockReveal.h"

#include "land/UnlockableController.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "player/FollowCamera.h"

void UnlockReveal::Start() {
    std::vector<UnlockableController*> unlockables;
    GetScene().FindObjectsOfType(unlockables, true);
    for (UnlockableController* unlockable : unlockables)
        watched_.emplace_back(unlockable, unlockable->onUnlock.AddListener([] { RevealNow(); }));
}

void UnlockReveal::OnDestroy() {
    for (const auto& [unlockable, listener] : watched_) {
        if (UnlockableController* watched = unlockable.Get())
            watched->onUnlock.RemoveListener(listener);
    }
    watched_.clear();
}

// Static, so the listeners hold no pointer to this component. Without a main camera or a follow
// rig above it, nothing happens.
void UnlockReveal::RevealNow() {
    const platform::Camera* camera = platform::Camera::Main();
    if (FollowCamera* rig = camera ? camera->GetSceneObject().GetComponentInParent<FollowCamera>() : nullptr)
        rig->Reveal();
}
