/*
 * Sends the customer towards its destination on each update until it is within 0.4 of it, then
 * asks its station to sell until one attempt succeeds.
 */
#include "shop/CustomerBuyingState.h"

#include "merging/MergingStationController.h"
#include "shop/CustomerStateController.h"

void CustomerBuyingState::UpdateState() {
    CustomerStateController* customer = Character();
    if (!customer)
        return;
    if (!customer->HasReached(customer->destination, 0.4f)) {
        customer->SetDestination(customer->destination);
        return;
    }
    if (hasBought)
        return;
    if (MergingStationController* station = customer->mergingStation.Get())
        hasBought = station->TryBuyCreature(customer);
}
