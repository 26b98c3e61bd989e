#pragma once

#include <string>

#include "onboarding/OnboardingAction.h"
#include "platform/scene/SceneObject.h"

// Base of the actions that wait for a game condition: Execute() checks once and, while the condition
// does not hold, Update checks again every frame. Those that point with the manager's 3D arrow hang it
// under their target, and take it down when done.
class WaitingOnboardingAction : public OnboardingAction {
public:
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
    // The name of a watched component's object, for the step's name; empty without one.
    static std::string NameOf(const platform::Component* component);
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

    bool check = false;
    platform::Ref<platform::SceneObject> arrow3D;
};
