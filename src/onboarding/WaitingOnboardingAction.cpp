/*
 * Lets tutorial steps wait for a condition in the game. Execute() of a step usually checks once
 * and, if the condition fails, sets the check flag, which makes Update() poll. A successful
 * CheckState() clears the flag and reports completion through ActionDone(), and the base version
 * also removes the 3D arrow. The concrete steps supply ConditionMet(), and the tap and cashier
 * steps change the flow around it to control what is shown.
 */
#include "onboarding/WaitingOnboardingAction.h"

#include <sstream>

#include "idle/CurrencyController.h"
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
    // Default stream formatting drops trailing zeros, where std::to_string would give 60.000000.
    // It keeps six significant digits, so 1234567 reads as 1.23457e+06.
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

void WaitingOnboardingAction::Update() {
    if (check)
        CheckState();
}

bool WaitingOnboardingAction::CheckState() {
    if (!ConditionMet())
        return false;
    // Polling is off before completion is reported, so whatever ActionDone() sets off finds the
    // step no longer checking.
    check = false;
    ActionDone();
    DestroyArrow();
    return true;
}

void WaitingOnboardingAction::StartChecking() {
    // A condition that already holds completes the step within Execute(), and polling never
    // starts.
    if (!CheckState())
        check = true;
}

void WaitingOnboardingAction::ExecuteWithArrow() {
    SpawnArrow();
    StartChecking();
}

void WaitingOnboardingAction::SpawnArrow() {
    const OnboardingManager* manager = OnboardingManager::Instance();
    // A step run again while its arrow still exists keeps that arrow and does not get a second
    // one.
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
    // Cleared at once so that a later SpawnArrow() can create a new arrow.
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

bool CheckUpgradeLevelOnboardingAction::ConditionMet() {
    const IdleFramework::UpgradeController* watched = upgrade.Get();
    // Reaching or passing the level counts: with level 3, an upgrade already at 5 completes the
    // step on its first check.
    return watched && watched->CurrentLevel() >= level;
}

std::string CheckCurrencyOnboardingAction::Name() const {
    // Without currency data the title is empty and the label ends after the number.
    const std::string title = amount.currencyData ? amount.currencyData->Title() : std::string();
    return "Check Currency " + Number(amount.amount) + " " + title;
}

bool CheckCurrencyOnboardingAction::ConditionMet() {
    const IdleFramework::CurrencyController* currency = amount.Currency();
    // A currency that cannot be found leaves the step waiting.
    return currency && currency->Amount() >= amount.amount;
}

void TapToAttackOnboardingAction::Awake() {
    if (platform::SceneObject* tapHint = ui.Get())
        tapHint->SetActive(false);
}

void TapToAttackOnboardingAction::Execute() {
    // Checked before the hint is shown, so a press in this same frame completes the step without
    // the hint appearing.
    if (CheckState())
        return;
    if (platform::SceneObject* tapHint = ui.Get())
        tapHint->SetActive(true);
    check = true;
}

bool TapToAttackOnboardingAction::ConditionMet() {
    // True only in the frame in which the press begins, so a button already held down does not
    // count.
    return platform::Input::GetMouseButtonDown(0);
}

// Replaces the base check because this step has a hint to hide and spawns no arrow. The hint goes
// before completion is reported.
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
    // Checked before the arrow is hidden, since ConditionMet() refuses a hidden arrow.
    if (CheckState())
        return;
    check = true;
    ShowArrow(false);
}

void RecieveMoneyOnboardingAction::Update() {
    if (!check)
        return;
    // The arrow is shown but not hidden again here. One customer arriving turns it on; when that
    // customer has paid and the player is interacting, the check below succeeds.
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
    // Entries whose customer no longer exists are skipped, so a list holding only those counts as
    // nobody paying.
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
