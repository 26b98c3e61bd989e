#pragma once

#include <vector>

#include "onboarding/OnboardingAction.h"

class InteractionController;
namespace IdleFramework {
class UpgradeController;
}  // namespace IdleFramework

// Gates complete as soon as they run; every frame, whatever their own state, they open something once
// the watched action is done. Since the actions before the stored index count as done at start-up, the
// world opened so far comes back after a restart without running those actions again.
class GateOnboardingAction : public OnboardingAction {
public:
    platform::Ref<OnboardingAction> action;

    static void Fields(platform::FieldList<GateOnboardingAction>& f);
    void Execute() override { ActionDone(); }

protected:
    bool WatchedDone() const;
    std::string WatchedName() const;
};

// Activates the objects once the watched action is done (and keeps them inactive before).
class SetActiveAfterOnboardingAction : public GateOnboardingAction {
public:
    std::vector<platform::Ref<platform::SceneObject>> targetObjects;

    static void Fields(platform::FieldList<SetActiveAfterOnboardingAction>& f);
    std::string Name() const override { return "Set active after (" + WatchedName() + ")"; }
    void ExecuteAlways() override;
};

// Makes the stations interactable once the watched action is done.
class SetInteractableAfterOnboardingAction : public GateOnboardingAction {
public:
    std::vector<platform::Ref<InteractionController>> targetObjects;

    static void Fields(platform::FieldList<SetInteractableAfterOnboardingAction>& f);
    std::string Name() const override { return "Set Interactable after (" + WatchedName() + ")"; }
    void ExecuteAlways() override;
};

// Unlocks the upgrade once the watched action is done.
class UnlockUpgradeAfterOnboardingAction : public GateOnboardingAction {
public:
    platform::Ref<IdleFramework::UpgradeController> upgrade;

    static void Fields(platform::FieldList<UnlockUpgradeAfterOnboardingAction>& f);
    std::string Name() const override { return "Set active after (" + WatchedName() + ")"; }
    void ExecuteAlways() override;
};

// After a delay in real seconds (whatever the game speed), switches an object on or off and moves on.
class ToggleObjectOnboardingAction : public OnboardingAction {
public:
    platform::Ref<platform::SceneObject> targetObject;
    float delay = 0;
    bool active = true;
    platform::Event<bool> onToggle;

    static void Fields(platform::FieldList<ToggleObjectOnboardingAction>& f);
    std::string Name() const override;
    void Execute() override;

private:
    void Toggle();
};

// Kept for scenes that place it; it does nothing.
class CollectMoneyFromCustomerOnboardingAction : public platform::Component {
public:
    static void Fields(platform::FieldList<CollectMoneyFromCustomerOnboardingAction>& f);
};
