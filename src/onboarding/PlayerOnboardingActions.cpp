/*
 * Keeps a hint object hidden until its step runs, shows it while the step waits, and hides it
 * again once a press of mouse button 0 completes the step.
 */
#include "onboarding/PlayerOnboardingActions.h"

#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"

void TapToAttackOnboardingAction::Awake() {
    if (platform::SceneObject* tapHint = ui.Get())
        tapHint->SetActive(false);
}

void TapToAttackOnboardingAction::Execute() {
    // A press already registered in this frame completes the step at once, so the hint never
    // appears.
    if (CheckState())
        return;
    if (platform::SceneObject* tapHint = ui.Get())
        tapHint->SetActive(true);
    check = true;
}

bool TapToAttackOnboardingAction::ConditionMet() {
    return platform::Input::GetMouseButtonDown(0);
}

bool TapToAttackOnboardingAction::CheckState() {
    if (!ConditionMet())
        return false;
    check = false;
    if (platform::SceneObject* tapHint = ui.Get())
        tapHint->SetActive(false);
    ActionDone();
    return true;
}
