#include "onboarding/WaitingOnboardingAction.h"

#include <cmath>
#include <sstream>

#include "foundation/Extensions.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "idle/UpgradeController.h"
#include "interaction/InteractionController.h"
#include "land/UnlockableController.h"
#include "onboarding/OnboardingManager.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "shop/CustomerManager.h"

namespace {

std::string NameOf(const platform::Component* component) {
    return component ? component->GetSceneObject().Name() : std::string();
}

// Numbers in labels read as the author wrote them: 60, 2.5.
std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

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

std::string UnlockTileOnboardingAction::Name() const {
    return "Unlock " + NameOf(controller.Get());
}

void UnlockTileOnboardingAction::Awake() {
    FindUnderTarget(controller);
}

bool UnlockTileOnboardingAction::ConditionMet() {
    const UnlockableController* unlockable = controller.Get();
    return unlockable && unlockable->Unlocked();
}

std::string CheckUpgradeLevelOnboardingAction::Name() const {
    return "Check " + NameOf(upgrade.Get()) + " level: " + std::to_string(level);
}

std::string CheckUpgradeLevelOnboardingAction::CurrentHint() {
    const IdleFramework::UpgradeController* watched = upgrade.Get();
    const IdleFramework::IdleManager* economy = IdleFramework::IdleManager::Instance();
    if (!watched || !economy || watched->CurrentLevel() >= level)
        return hint;
    return HintForMissingCoins(watched->CurrentPrice() - economy->CurrentMoney());
}

bool CheckUpgradeLevelOnboardingAction::ConditionMet() {
    const IdleFramework::UpgradeController* watched = upgrade.Get();
    return watched && watched->CurrentLevel() >= level;
}

std::string CheckCurrencyOnboardingAction::Name() const {
    const std::string title = amount.currencyData ? amount.currencyData->Title() : std::string();
    return "Check Currency " + Number(amount.amount) + " " + title;
}

std::string CheckCurrencyOnboardingAction::CurrentHint() {
    const IdleFramework::CurrencyController* currency = amount.Currency();
    return currency ? HintForMissingCoins(amount.amount - currency->Amount()) : hint;
}

bool CheckCurrencyOnboardingAction::ConditionMet() {
    const IdleFramework::CurrencyController* currency = amount.Currency();
    return currency && currency->Amount() >= amount.amount;
}

void TapToAttackOnboardingAction::Awake() {
    if (platform::SceneObject* tapHint = ui.Get())
        tapHint->SetActive(false);
}

void TapToAttackOnboardingAction::Execute() {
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

std::string MergeCreaturesOnboardingAction::Name() const {
    return "Interact with " + NameOf(stationController.Get()) + " to Merge";
}

bool MergeCreaturesOnboardingAction::ConditionMet() {
    const InteractionController* station = stationController.Get();
    return station && station->IsInteracting();
}

std::string RecieveMoneyOnboardingAction::Name() const {
    return "Get Money on " + NameOf(controller.Get());
}

void RecieveMoneyOnboardingAction::Awake() {
    FindUnderTarget(controller);
}

void RecieveMoneyOnboardingAction::Execute() {
    SpawnArrow();
    if (CheckState())
        return;
    check = true;
    ShowArrow(false);
}

void RecieveMoneyOnboardingAction::Update() {
    if (!check)
        return;
    if (AnyCustomerPaying())
        ShowArrow(true);
    CheckState();
}

bool RecieveMoneyOnboardingAction::ConditionMet() {
    const InteractionController* cashier = controller.Get();
    const platform::SceneObject* arrow = Arrow();
    // The arrow is shown only once someone came to pay, so standing there early completes nothing.
    return cashier && cashier->IsInteracting() && !AnyCustomerPaying() && arrow && arrow->ActiveSelf();
}

bool RecieveMoneyOnboardingAction::AnyCustomerPaying() const {
    // Looked up without creating: a scene without customers has nobody paying.
    if (!customers_)
        customers_ = GetScene().FindObjectOfType<CustomerManager>(true);
    CustomerManager* customers = customers_.Get();
    if (!customers)
        return false;
    for (const auto& customer : customers->PayingCustomers()) {
        if (customer)
            return true;
    }
    return false;
}

void RecieveMoneyOnboardingAction::ShowArrow(bool shown) {
    if (platform::SceneObject* arrow = Arrow(); arrow && arrow->ActiveSelf() != shown)
        arrow->SetActive(shown);
}
