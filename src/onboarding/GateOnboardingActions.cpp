/*
 * Applies the watched action's done flag to objects, stations or an upgrade by polling it in
 * ExecuteAlways, so the gates follow the flag in both directions. The toggle action instead runs
 * once, after a delay, and then reports itself done.
 */
#include "onboarding/GateOnboardingActions.h"

#include "idle/UpgradeController.h"
#include "interaction/InteractionController.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

// A gate whose watched action is missing stays closed.
bool GateOnboardingAction::WatchedDone() const {
    const OnboardingAction* watched = action.Get();
    return watched && watched->IsDone();
}

std::string GateOnboardingAction::WatchedName() const {
    const OnboardingAction* watched = action.Get();
    return watched ? watched->Name() : std::string();
}

void SetActiveAfterOnboardingAction::ExecuteAlways() {
    const bool done = WatchedDone();
    for (const auto& entry : targetObjects) {
        platform::SceneObject* object = entry.Get();
        if (!object)
            continue;
        // This runs every frame, so SetActive is called just when the state differs.
        if (object->ActiveSelf() != done)
            object->SetActive(done);
        // With several objects, the last one present ends up as the target.
        target = object;
    }
}

void SetInteractableAfterOnboardingAction::ExecuteAlways() {
    const bool done = WatchedDone();
    for (const auto& entry : targetObjects) {
        InteractionController* station = entry.Get();
        if (!station)
            continue;
        station->interactable = done;
        target = &station->GetSceneObject();
    }
}

void UnlockUpgradeAfterOnboardingAction::ExecuteAlways() {
    if (IdleFramework::UpgradeController* gated = upgrade.Get())
        gated->SetUnlockedSelf(WatchedDone());
}

std::string ToggleObjectOnboardingAction::Name() const {
    const platform::SceneObject* object = targetObject.Get();
    return "Toggle " + (object ? object->Name() : std::string());
}

void ToggleObjectOnboardingAction::Execute() {
    // The delayed call may outlive this action, so it holds a Ref and tests it before use.
    platform::Ref<ToggleObjectOnboardingAction> self(this);
    platform::DelayedCall(
        delay,
        [self] {
            if (self)
                self->Toggle();
        },
        true)
        .SetLink(GetSceneObject());
}

void ToggleObjectOnboardingAction::Toggle() {
    if (platform::SceneObject* object = targetObject.Get())
        object->SetActive(active);
    // Listeners hear of the switch before the tutorial is told to move on, even if the object is
    // gone.
    onToggle.Invoke(active);
    ActionDone();
}
