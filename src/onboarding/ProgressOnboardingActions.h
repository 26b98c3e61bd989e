#pragma once

#include "idle/CurrencyData.h"
#include "onboarding/WaitingOnboardingAction.h"

// The steps done by the game's progress: land or a station unlocked, an upgrade's level, money held.

class UnlockableController;

namespace IdleFramework {
class UpgradeController;
}  // namespace IdleFramework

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

// Done once the upgrade reaches the level.
class CheckUpgradeLevelOnboardingAction : public WaitingOnboardingAction {
public:
    platform::Ref<IdleFramework::UpgradeController> upgrade;
    int level = 0;

    static void Fields(platform::FieldList<CheckUpgradeLevelOnboardingAction>& f);
    std::string Name() const override;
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
    void Execute() override { StartChecking(); }

protected:
    bool ConditionMet() override;
};
