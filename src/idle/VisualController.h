#pragma once

#include <vector>

#include "idle/IdleEvents.h"
#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class SceneObject;
}  // namespace platform

namespace IdleFramework {

class IdleManager;
class UpgradeController;

// Shows a set of scene objects within a range of levels, so scenery changes as the player progresses.
class VisualController : public platform::Component {
public:
    int minLevel = 0;
    int maxLevel = -1;  // -1: no upper bound
    std::vector<platform::Ref<platform::SceneObject>> sceneObjects;

    static void Fields(platform::FieldList<VisualController>& f);

    virtual int CurrentLevel() const { return 0; }
    virtual void UpdateState();
    // Authoring step: keeps the range well formed (minLevel >= 0, maxLevel >= minLevel unless -1).
    virtual void OnValidate();

    void Awake() override { UpdateState(); }
    void Start() override { UpdateState(); }
};

// Follows the player level, updating when a level-up is reached.
class VisualLevelController : public VisualController {
public:
    static void Fields(platform::FieldList<VisualLevelController>& f);

    int CurrentLevel() const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Ref<IdleManager> manager_;  // the manager followed while enabled
    platform::ListenerId levelUpListener_ = 0;
};

// Follows an upgrade's level, updating after each purchase.
class VisualUpgradeController : public VisualController {
public:
    platform::Ref<UpgradeController> upgrade;

    static void Fields(platform::FieldList<VisualUpgradeController>& f);

    UpgradeController* Upgrade() const { return upgrade.Get(); }
    void SetUpgrade(UpgradeController* value);

    int CurrentLevel() const override;
    void UpdateState() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Follow();
    void StopFollowing();
    platform::ListenerId upgradeListener_ = 0;
};

}  // namespace IdleFramework
