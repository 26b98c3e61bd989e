/*
 * Polls a step's condition until it holds, then reports the step done and removes its arrow. The
 * check flag gates the polling: it is set when the first check fails and cleared on completion.
 */
#include "onboarding/WaitingOnboardingAction.h"

#include "onboarding/OnboardingManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

std::string WaitingOnboardingAction::NameOf(const platform::Component* component) {
    return component ? component->GetSceneObject().Name() : std::string();
}

void WaitingOnboardingAction::Update() {
    if (check)
        CheckState();
}

bool WaitingOnboardingAction::CheckState() {
    if (!ConditionMet())
        return false;
    // Cleared before ActionDone, so code run from there no longer finds this step checking.
    check = false;
    ActionDone();
    DestroyArrow();
    return true;
}

void WaitingOnboardingAction::StartChecking() {
    if (!CheckState())
        check = true;
}

void WaitingOnboardingAction::ExecuteWithArrow() {
    // Spawned first, so that a condition already met takes the arrow down again through
    // CheckState.
    SpawnArrow();
    StartChecking();
}

void WaitingOnboardingAction::SpawnArrow() {
    const OnboardingManager* manager = OnboardingManager::Instance();
    // An arrow already held is kept, so repeated calls never leave two.
    if (!manager || manager->Arrow3D().IsEmpty() || arrow3D)
        return;
    // Without a target the arrow still appears, at the scene's root.
    platform::SceneObject& spawned = GetScene().Instantiate(manager->Arrow3D(), Target());
    spawned.GetTransform().SetLocalPosition(targetOffset);
    arrow3D = &spawned;
}

void WaitingOnboardingAction::DestroyArrow() {
    if (platform::SceneObject* spawned = arrow3D.Get())
        GetScene().Destroy(*spawned);
    arrow3D = nullptr;
}
