#pragma once

#include "onboarding/WaitingOnboardingAction.h"

class InteractionController;
class MergingStationController;

// Done once the player interacts with the station (walks in with creatures to merge).
class MergeCreaturesOnboardingAction : public WaitingOnboardingAction {
public:
    platform::Ref<MergingStationController> stationController;

    static void Fields(platform::FieldList<MergeCreaturesOnboardingAction>& f);
    std::string Name() const override;
    void Execute() override { ExecuteWithArrow(); }

protected:
    bool ConditionMet() override;
};

// The cashier step: the arrow shows at the cashier once a customer waits to pay, and the step is done
// when the player stands at the cashier and the last paying customer has paid.
class RecieveMoneyOnboardingAction : public WaitingOnboardingAction {
public:
    platform::Ref<InteractionController> controller;

    static void Fields(platform::FieldList<RecieveMoneyOnboardingAction>& f);
    std::string Name() const override;
    void Awake() override;
    void Execute() override;
    void Update() override;

protected:
    bool ConditionMet() override;

private:
    void ShowArrow(bool shown);
    bool arrowShown_ = false;
};
