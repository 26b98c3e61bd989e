/*
 * Each interaction marks as paid those listed customers who are ready to pay, and leaves the
 * others in the list unchanged.
 */
#include "shop/CashierController.h"

#include "shop/CustomerManager.h"
#include "shop/CustomerStateController.h"

void CashierController::OnInteraction() {
    InteractionController::OnInteraction();
    CustomerManager* manager = CustomerManager::Instance();
    if (!manager)
        return;
    for (const platform::Ref<CustomerStateController>& customer : manager->PayingCustomers()) {
        if (customer && customer->isReadyToPay)
            customer->hasPaid = true;
    }
}
