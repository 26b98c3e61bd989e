#pragma once

#include "onboarding/WaitingOnboardingAction.h"

// The steps done at a station: money taken at the cashier, creatures merged.

class CustomerManager;
class InteractionController;
class MergingStationController;

// The cashier step: the arrow shows at the cashier once a customer waits to pay, and the step is done
// when the player stands there and the last paying customer has paid. While the station's first hybrid
// is still to hatch, the step says nothing and the compass rests, so the player watches the hatch
// rather than walking off to the cashier.
class RecieveMoneyOnboardingAction : public WaitingOnboardingAction {
public:
    // The cashier; when left empty, the first interaction controller under the target.
    platform::Ref<InteractionController> controller;
    // The station whose hatch comes first; none waits for nothing.
    platform::Ref<MergingStationController> station;

    static void Fields(platform::FieldList<RecieveMoneyOnboardingAction>& f);
    std::string Name() const override;
    std::string CurrentHint() override;
    bool ShowCompass() const override;
    void Awake() override;
    void OnDestroy() override;
    void Execute() override;
    void Update() override;

    // Whether the station has creatures on their way to a hybrid and none hatched yet, nobody paying.
    bool HatchAwaited() const;

protected:
    bool ConditionMet() override;

private:
    bool AnyCustomerPaying() const;
    void SetArrowShown(bool shown);

    bool hatchSeen_ = false;
    platform::ListenerId hatchListener_ = 0;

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
