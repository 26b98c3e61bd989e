#include "onboarding/WaitingOnboardingAction.h"

#include <cmath>
#include <string_view>

#include "foundation/Extensions.h"
#include "onboarding/OnboardingManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

std::string WaitingOnboardingAction::NameOf(const platform::Component* component) {
    return component ? component->GetSceneObject().Name() : std::string();
}

std::string WaitingOnboardingAction::HintForMissingCoins(float missing) const {
    constexpr std::string_view kCoins = "{coins}";
    const size_t at = shortHint.find(kCoins);
    if (missing <= 0 || at == std::string::npos)
        return hint;
    std::string text = shortHint;
    return text.replace(at, kCoins.size(), IdleFramework::Extensions::FormatCoins(std::ceil(missing)));
}

void WaitingOnboardingAction::Update() {
    if (check)
        CheckState();
}

bool WaitingOnboardingAction::CheckState() {
    if (!ConditionMet())
        return false;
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
    SpawnArrow();
    StartChecking();
}

void WaitingOnboardingAction::SpawnArrow() {
    const OnboardingManager* manager = OnboardingManager::Instance();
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
