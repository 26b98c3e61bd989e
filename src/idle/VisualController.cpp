#include "idle/VisualController.h"

#include "idle/IdleManager.h"
#include "idle/UpgradeController.h"
#include "platform/scene/SceneObject.h"

namespace IdleFramework {

void VisualController::UpdateState() {
    const int level = CurrentLevel();
    const bool visible = level >= minLevel && (maxLevel < 0 || level <= maxLevel);
    for (const auto& object : sceneObjects) {
        if (object)
            object->SetActive(visible);
    }
}

int VisualLevelController::CurrentLevel() const {
    const IdleManager* manager = IdleManager::Instance();
    return manager ? manager->CurrentLevel() : 0;
}

void VisualLevelController::OnEnable() {
    if (IdleManager* manager = IdleManager::Instance()) {
        levelUpListener_ =
            manager->onLevelUp.AddListener([self = platform::Ref<VisualLevelController>(this)] {
                if (self)
                    self->UpdateState();
            });
    }
}

void VisualLevelController::OnDisable() {
    if (IdleManager* manager = IdleManager::Instance())
        manager->onLevelUp.RemoveListener(levelUpListener_);
    levelUpListener_ = 0;
}

void VisualUpgradeController::SetUpgrade(UpgradeController* value) {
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
