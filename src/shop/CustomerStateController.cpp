/*
 * Steers a customer between its states. Start looks for a station, and the result decides between
 * buying and waiting; the station callbacks later record the creature and lead on to paying.
 * OnPurchaseAccepted has to come before StartPaying, because the paying state takes the place in
 * line from the paying list.
 */
#include "shop/CustomerStateController.h"

#include "creatures/CreatureStateController.h"
#include "merging/MergingStationController.h"
#include "shop/CustomerBuyingState.h"
#include "shop/CustomerManager.h"
#include "shop/CustomerPayingState.h"
#include "shop/CustomerWaitingInLineState.h"

void CustomerStateController::Start() {
    AICharacterController::Start();
    FindCreatureToBuy();
}

void CustomerStateController::FindCreatureToBuy() {
    CustomerManager* manager = CustomerManager::Instance();
    if (!manager)
        return;
    MergingStationController* station = manager->GetDesiredCreatureDestination(*this);
    mergingStation = station;
    if (creatureBought) {
        ChangeState<CustomerPayingState>();
    } else if (station) {
        const auto& stands = station->CustomerInteractTransform();
        // The customer heads for the first stand, or for the station itself when it has none.
        const platform::SceneObject* stand = stands.empty() ? nullptr : stands.front().Get();
        destination = stand ? stand->GetTransform().Position() : station->GetTransform().Position();
        // Leaving the waiting list lets the customer behind become index 0 and try for a station
        // in turn.
        CustomerManager::Transfer(*this, manager->Customers(), manager->BuyingCustomers());
        ChangeState<CustomerBuyingState>();
    } else {
        // No transfer here: the customer stays in the waiting list, whose index gives its place.
        ChangeState<CustomerWaitingInLineState>();
    }
}

void CustomerStateController::SetCreatureBought(CreatureStateController& creature) {
    creatureBought = creature;
}

void CustomerStateController::OnPurchaseAccepted() {
    if (CustomerManager* manager = CustomerManager::Instance())
        CustomerManager::Transfer(*this, manager->BuyingCustomers(), manager->PayingCustomers());
}

void CustomerStateController::StartPaying() {
    ChangeState<CustomerPayingState>();
}
