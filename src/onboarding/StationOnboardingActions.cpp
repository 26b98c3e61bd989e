/*
 * Completes steps from what happens at a station: one ends as soon as its interaction runs, the
 * other follows customers paying at a cashier. For the latter, Execute spawns the arrow and hides
 * it, Update shows it when somebody pays, and ConditionMet later reads the visible arrow as the
 * record that a payer came. The hint and the compass stay back while HatchAwaited holds.
 */
#include "onboarding/StationOnboardingActions.h"

#include "interaction/InteractionController.h"
#include "merging/MergingStationController.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "shop/CustomerManager.h"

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

// Listening starts here rather than in Execute, so a hatch that happens before the step's turn is
// remembered too.
void RecieveMoneyOnboardingAction::Awake() {
    FindUnderTarget(controller);
    if (MergingStationController* watched = station.Get()) {
        // The handler holds a reference it checks on each call, not a bare this, so it does
        // nothing once the reference is empty.
        platform::Ref<RecieveMoneyOnboardingAction> self(this);
        hatchListener_ = watched->onHatch.AddListener([self] {
            if (RecieveMoneyOnboardingAction* action = self.Get())
                action->hatchSeen_ = true;
        });
    }
}

void RecieveMoneyOnboardingAction::OnDestroy() {
    if (MergingStationController* watched = station.Get())
        watched->onHatch.RemoveListener(hatchListener_);
}

std::string RecieveMoneyOnboardingAction::CurrentHint() {
    return HatchAwaited() ? std::string() : hint;
}

bool RecieveMoneyOnboardingAction::ShowCompass() const {
    return WaitingOnboardingAction::ShowCompass() && !HatchAwaited();
}

bool RecieveMoneyOnboardingAction::HatchAwaited() const {
    const MergingStationController* watched = station.Get();
    // Any one of these ends the wait. Displayed creatures count even when hatchSeen_ is still
    // false.
    if (!watched || hatchSeen_ || !watched->DisplayedCreatures().empty() || AnyCustomerPaying())
        return false;
    // With nothing on its way the player has nothing to wait for.
    return !watched->EnclosuredCreatures().empty() || watched->HatchingCreatures() > 0;
}

void RecieveMoneyOnboardingAction::Execute() {
    SpawnArrow();
    if (CheckState())
        return;
    check = true;
    SetArrowShown(false);
}

void RecieveMoneyOnboardingAction::Update() {
    if (!check)
        return;
    // Nothing hides the arrow again between payments: it stays up after the last payer is gone,
    // which is the moment ConditionMet looks for.
    if (AnyCustomerPaying())
        SetArrowShown(true);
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
    // Entries may be empty references, so a list that is not empty does not yet mean somebody is
    // paying.
    for (const auto& customer : customers->PayingCustomers()) {
        if (customer)
            return true;
    }
    return false;
}

void RecieveMoneyOnboardingAction::SetArrowShown(bool shown) {
    if (platform::SceneObject* arrow = Arrow(); arrow && arrow->ActiveSelf() != shown)
        arrow->SetActive(shown);
}
