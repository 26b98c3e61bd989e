#pragma once

#include "idle/CurrencyData.h"
#include "onboarding/OnboardingAction.h"
#include "platform/scene/SceneObject.h"

// Base of the actions that wait for a game condition: Execute() checks once and, while the condition
// does not hold, Update checks again every frame. Those that point with the manager's 3D arrow hang it
// under their target, and take it down when done.
class WaitingOnboardingAction : public OnboardingAction {
public:
    // The hint of a step that needs money while the player holds too little: "{coins}" reads as the
    // coins still missing. Without it the step keeps its hint.
    std::string shortHint;

    bool IsChecking() const { return check; }
    platform::SceneObject* Arrow() const { return arrow3D.Get(); }

    void Update() override;

protected:
    // Whether the action's condition holds now.
    virtual bool ConditionMet() = 0;
    // Completes the action when the condition holds; answers whether it did.
    virtual bool CheckState();
    // Execute() of the pointing actions: arrow under the target, then check.
    void ExecuteWithArrow();
    void StartChecking();
    void SpawnArrow();
    // Fills an unset reference with the first component of its type under the target, for actions
    // authored with only a target.
    template <typename T>
    void FindUnderTarget(platform::Ref<T>& reference) const {
        if (reference)
            return;
        if (platform::SceneObject* pointed = target.Get())
            reference = pointed->GetComponentInChildren<T>(true);
    }
    void DestroyArrow();
    // The short hint with the missing coins while some are missing, the hint otherwise.
    std::string HintForMissingCoins(float missing) const;

    bool check = false;
    platform::Ref<platform::SceneObject> arrow3D;
};

class CustomerManager;
class InteractionController;
class UnlockableController;

// Done once the unlockable (a tile, a station) is unlocked.
class UnlockTileOnboardingAction : public WaitingOnboardingAction {
public:
    platform::Ref<UnlockableController> controller;

    static void Fields(platform::FieldList<UnlockTileOnboardingAction>& f);
    std::string Name() const override;
    void Execute() override { ExecuteWithArrow(); }
    void Awake() override;

protected:
    bool ConditionMet() override;
};

namespace IdleFramework {
class UpgradeController;
}  // namespace IdleFramework

// Done once the upgrade reaches the level.
class CheckUpgradeLevelOnboardingAction : public WaitingOnboardingAction {
public:
    platform::Ref<IdleFramework::UpgradeController> upgrade;
    int level = 0;

    static void Fields(platform::FieldList<CheckUpgradeLevelOnboardingAction>& f);
    std::string Name() const override;
    std::string CurrentHint() override;
    void Execute() override { ExecuteWithArrow(); }

protected:
    bool ConditionMet() override;
};

// Done once so much of a currency is held. It points at nothing.
class CheckCurrencyOnboardingAction : public WaitingOnboardingAction {
public:
    IdleFramework::Amount amount;

    static void Fields(platform::FieldList<CheckCurrencyOnboardingAction>& f);
    std::string Name() const override;
    std::string CurrentHint() override;
    void Execute() override { StartChecking(); }

protected:
    bool ConditionMet() override;
};

// Waits for a trigger of the scene; nothing completes it but the manager's Complete().
class CheckPlayerTriggerOnboardingAction : public WaitingOnboardingAction {
public:
    static void Fields(platform::FieldList<CheckPlayerTriggerOnboardingAction>& f);
    void Execute() override { check = true; }

protected:
    bool ConditionMet() override { return false; }
};

// Shows a hint until the player touches the screen.
class TapToAttackOnboardingAction : public WaitingOnboardingAction {
public:
    platform::Ref<platform::SceneObject> ui;

    static void Fields(platform::FieldList<TapToAttackOnboardingAction>& f);
    std::string Name() const override { return "Tap to attack"; }
    void Awake() override;
    void Execute() override;

protected:
    bool ConditionMet() override;
    bool CheckState() override;
};

// The cashier step: the arrow shows at the cashier once a customer waits to pay, and the step is done
// when the player stands there and the last paying customer has paid.
class RecieveMoneyOnboardingAction : public WaitingOnboardingAction {
public:
    // The cashier; when left empty, the first interaction controller under the target.
    platform::Ref<InteractionController> controller;

    static void Fields(platform::FieldList<RecieveMoneyOnboardingAction>& f);
    std::string Name() const override;
    void Awake() override;
    void Execute() override;
    void Update() override;

protected:
    bool ConditionMet() override;

private:
    bool AnyCustomerPaying() const;
    void ShowArrow(bool shown);

    // Found once it exists, not looked up across the scene on every frame of the step.
    mutable platform::Ref<CustomerManager> customers_;
};

// Done once the player stands in the merging station (its interaction runs).
class MergeCreaturesOnboardingAction : public WaitingOnboardingAction {
public:
    // The merging station; any interaction controller serves, since only its interaction is watched.
    platform::Ref<InteractionController> stationController;

    static void Fields(platform::FieldList<MergeCreaturesOnboardingAction>& f);
    std::string Name() const override;
    void Execute() override { ExecuteWithArrow(); }

protected:
    bool ConditionMet() override;
};
