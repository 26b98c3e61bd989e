/*
 * Holds the conditions of two station steps: merging, and collecting money at the cashier. The
 * merging step only reports whether its station is interacting, while the cashier step also steers
 * its arrow. There arrowShown_ records that the arrow has been called for, and completion depends
 * on it.
 */
#include "onboarding/StationOnboardingActions.h"

#include "interaction/InteractionController.h"
#include "merging/MergingStationController.h"
#include "platform/scene/SceneObject.h"
#include "shop/CustomerManager.h"

namespace {

std::string NameOf(const platform::Component* component) {
    return component ? component->GetSceneObject().Name() : std::string();
}

bool AnyCustomerPaying() {
    CustomerManager* shop = CustomerManager::Instance();
    return shop && !shop->PayingCustomers().empty();
}

}  // namespace

std::string MergeCreaturesOnboardingAction::Name() const {
    return "Interact with " + NameOf(stationController.Get()) + " to Merge";
}

bool MergeCreaturesOnboardingAction::ConditionMet() {
    const MergingStationController* station = stationController.Get();
    return station && station->IsInteracting();
}

std::string RecieveMoneyOnboardingAction::Name() const {
    return "Get Money on " + NameOf(controller.Get());
}

void RecieveMoneyOnboardingAction::Awake() {
    // Authored with only a target: the cashier is the first interaction under it.
    if (!controller) {
        if (platform::SceneObject* pointed = target.Get())
            controller = pointed->GetComponentInChildren<InteractionController>(true);
    }
}

void RecieveMoneyOnboardingAction::Execute() {
    SpawnArrow();
    // ConditionMet() needs arrowShown_, so it is set for this first check; the flag drops again
    // when the step has to wait.
    ShowArrow(true);
    if (!CheckState()) {
        check = true;
        ShowArrow(false);
    }
}

void RecieveMoneyOnboardingAction::Update() {
    // Once raised, the flag stays up after the customers have paid, which lets the check that
    // follows see the step as finished.
    if (check && AnyCustomerPaying())
        ShowArrow(true);
    WaitingOnboardingAction::Update();
}

bool RecieveMoneyOnboardingAction::ConditionMet() {
    const InteractionController* cashier = controller.Get();
    return cashier && cashier->IsInteracting() && !AnyCustomerPaying() && arrowShown_;
}

void RecieveMoneyOnboardingAction::ShowArrow(bool shown) {
    // Recorded even when no arrow was spawned, so the condition does not depend on the object.
    arrowShown_ = shown;
    if (platform::SceneObject* arrow = Arrow())
        arrow->SetActive(shown);
}
