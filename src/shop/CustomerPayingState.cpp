/*
 * Holds a customer in the cashier's line, takes its payment once and sends it out. Every update
 * derives the place from the customer's index in the paying list, so the line closes up when
 * someone leaves. The head reports itself ready on arrival; once hasPaid is set, the money is paid
 * out and a timed routine leads to the exit state.
 */
#include "shop/CustomerPayingState.h"

#include "creatures/CreatureData.h"
#include "creatures/CreatureStateController.h"
#include "shop/CashierController.h"
#include "shop/CustomerExitState.h"
#include "shop/CustomerManager.h"
#include "shop/CustomerStateController.h"

void CustomerPayingState::EnterState() {
    PlaceInLine();
}

void CustomerPayingState::PlaceInLine() {
    CustomerStateController* customer = Character();
    CustomerManager* manager = CustomerManager::Instance();
    if (!customer || !manager)
        return;
    numberOnLine = manager->GetIndexOfPayingCustomers(*customer);
    const CashierController* cashier = manager->Cashier();
    const platform::SceneObject* head = cashier ? cashier->CustomerLine() : nullptr;
    const glm::vec3 origin = head ? head->GetTransform().Position() : manager->GetTransform().Position();
    // Places are 3 units apart, so index 2 stands 6 units from the origin. Without a customer
    // line, the manager's own position is the origin.
    destination = origin + glm::vec3(1, 0, 0) * 3.0f * static_cast<float>(numberOnLine);
    customer->SetDestination(destination);
}

void CustomerPayingState::UpdateState() {
    CustomerStateController* customer = Character();
    if (!customer)
        return;
    PlaceInLine();
    if (numberOnLine == 0 && customer->HasReached(destination, 1.0f))
        customer->isReadyToPay = true;
    // hasPaid stays set during the delay before leaving, so without isPaying the customer would
    // pay again on every update.
    if (customer->hasPaid && !isPaying) {
        isPaying = true;
        Pay(*customer);
        StartRoutine(LeaveAfterPaying());
    }
}

void CustomerPayingState::Pay(CustomerStateController& customer) {
    CustomerManager* manager = CustomerManager::Instance();
    if (!manager)
        return;
    const CreatureStateController* creature = customer.creatureBought.Get();
    const IdleFramework::CreatureData* data = creature ? creature->CreatureData() : nullptr;
    // A visitor has bought no creature and so pays the visit fee, as does a customer whose
    // creature has no data.
    if (data)
        manager->PayForSale(data->Amount());
    else
        manager->PayForVisit();
}

platform::Routine CustomerPayingState::LeaveAfterPaying() {
    co_await platform::WaitForSeconds(kLeaveSeconds);
    if (CustomerStateController* customer = Character())
        customer->ChangeState<CustomerExitState>();
}

// Leaving the list here, and not on payment, keeps the customer at index 0 during the delay, so
// the next one does not walk into its place.
void CustomerPayingState::ExitState() {
    CustomerManager* manager = CustomerManager::Instance();
    CustomerStateController* customer = Character();
    if (manager && customer)
        std::erase_if(
            manager->PayingCustomers(),
            [customer](const platform::Ref<CustomerStateController>& entry) { return entry == customer; });
}
