#pragma once

#include "onboarding/WaitingOnboardingAction.h"

// The steps done by the player's own doing: a trigger of the scene, a touch of the screen.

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
