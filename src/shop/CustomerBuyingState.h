#pragma once

#include "shop/BaseCustomerState.h"

// Walking to the reserved station and buying a displayed creature there, retried every frame until
// the station has one; the station then sends the customer to pay.
class CustomerBuyingState : public BaseCustomerState {
public:
    bool HasBought() const { return hasBought; }

    void UpdateState() override;

private:
    bool hasBought = false;
};
