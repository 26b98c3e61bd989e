#pragma once

#include "persistence/ISavedEntityListener.h"
#include "platform/assets/AssetsFwd.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class SceneObject;
}

using UnlockEvent = platform::Event<>;

// Something bought once: locked until paid for, then unlocked for good. Shows one of two visuals and
// keeps its state in the save under "unlocked".
class UnlockableController : public platform::Component, public IdleFramework::ISavedEntityListener {
public:
    static void Fields(platform::FieldList<UnlockableController>& f);

    bool unlocked = false;
    platform::Ref<platform::SceneObject> lockedState;
    platform::Ref<platform::SceneObject> unlockedState;
    UnlockEvent onUnlock;

    bool Unlocked() const { return unlocked; }

    void Awake() override;
    virtual void Unlock();
    // The last payment of a pay spot: unlocks and stores the purchase at once instead of at the next
    // periodic save.
    void UnlockPaidFor();
    void LoadSavedState(IdleFramework::SavedEntityData& saveData) override;
    void SaveState(IdleFramework::SavedEntityData& saveData) override;

protected:
    // Shows exactly the visual of the current state; instant is for subclasses that animate.
    virtual void UpdateState(bool instant);
};
