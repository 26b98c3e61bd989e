/*
 * Switches sets of scene objects on or off by comparing a level with a range. UpdateState asks the
 * virtual CurrentLevel, which the derived classes take from the player or from an upgrade. They
 * subscribe while enabled, so a level-up or purchase runs UpdateState again. A listener id of 0
 * stands for no subscription.
 */
#include "idle/VisualController.h"

#include <algorithm>

#include "idle/IdleManager.h"
#include "idle/UpgradeController.h"
#include "platform/scene/SceneObject.h"

namespace IdleFramework {

void VisualController::UpdateState() {
    const int level = CurrentLevel();
    // With minLevel 2 and maxLevel 4, levels 2 to 4 show the objects; 1 and 5 hide them.
    const bool visible = level >= minLevel && (maxLevel < 0 || level <= maxLevel);
    for (const auto& object : sceneObjects) {
        if (object)
            object->SetActive(visible);
    }
}

void VisualController::OnValidate() {
    minLevel = std::max(minLevel, 0);
    if (maxLevel != -1)
        maxLevel = std::max(maxLevel, minLevel);
}

int VisualLevelController::CurrentLevel() const {
    const IdleManager* manager = IdleManager::Instance();
    return manager ? manager->CurrentLevel() : 0;
}

void VisualLevelController::OnEnable() {
    IdleManager* manager = IdleManager::Instance();
    if (!manager)
        return;
    manager_ = manager;
    // The callback tests its reference first, as this component may be gone when the event fires.
    levelUpListener_ = manager->onLevelUp.AddListener([self = platform::Ref<VisualLevelController>(this)] {
        if (self)
            self->UpdateState();
    });
}

void VisualLevelController::OnDisable() {
    // The manager subscribed to, not a fresh look-up: while the scene shuts down that could create one.
    if (IdleManager* manager = manager_.Get())
        manager->onLevelUp.RemoveListener(levelUpListener_);
    manager_ = nullptr;
    levelUpListener_ = 0;
}

void VisualUpgradeController::SetUpgrade(UpgradeController* value) {
    // Must come before the change, because StopFollowing removes the listener from whichever
    // upgrade is set.
    StopFollowing();
    upgrade = value;
    if (IsActiveAndEnabled())
        Follow();
}

int VisualUpgradeController::CurrentLevel() const {
    const UpgradeController* source = upgrade.Get();
    return source ? source->CurrentLevel() : 0;
}

void VisualUpgradeController::UpdateState() {
    // Without an upgrade the objects are left as they are, not treated as at level 0.
    if (upgrade)
        VisualController::UpdateState();
}

void VisualUpgradeController::OnEnable() {
    Follow();
}

void VisualUpgradeController::OnDisable() {
    StopFollowing();
}

void VisualUpgradeController::Follow() {
    UpgradeController* source = upgrade.Get();
    // An id already held means a subscription exists; a second one would overwrite that id, and
    // the first could no longer be removed.
    if (!source || upgradeListener_)
        return;
    upgradeListener_ =
        source->onUpgrade.AddListener([self = platform::Ref<VisualUpgradeController>(this)](auto*) {
            if (self)
                self->UpdateState();
        });
}

void VisualUpgradeController::StopFollowing() {
    if (UpgradeController* source = upgrade.Get())
        source->onUpgrade.RemoveListener(upgradeListener_);
    upgradeListener_ = 0;
}

}  // namespace IdleFramework
