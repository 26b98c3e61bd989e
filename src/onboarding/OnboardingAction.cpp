/*
 * Resolves what a tutorial step points at, while scene references add themselves to the manager in
 * Start and remove themselves in OnDestroy.
 */
#include "onboarding/OnboardingAction.h"

#include "onboarding/OnboardingManager.h"
#include "platform/scene/SceneObject.h"

platform::Transform* OnboardingAction::Target() {
    // A target already set wins over targetId. A failed lookup stores nothing, so the next call
    // tries again, which covers references that have not started yet.
    if (!target && !targetId.empty()) {
        OnboardingReference* reference = nullptr;
        if (OnboardingManager* manager = OnboardingManager::Instance();
            manager && manager->TryGetReference(targetId, reference)) {
            target = &reference->GetSceneObject();
        }
    }
    platform::SceneObject* object = target.Get();
    return object ? &object->GetTransform() : nullptr;
}

void OnboardingAction::SetTarget(platform::Transform* placement) {
    target = placement ? &placement->Owner() : nullptr;
}

void OnboardingReference::Start() {
    if (OnboardingManager* manager = OnboardingManager::Instance())
        manager->SetReference(*this);
}

void OnboardingReference::OnDestroy() {
    if (OnboardingManager* manager = OnboardingManager::Instance())
        manager->UnsetReference(*this);
}
