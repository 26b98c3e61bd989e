#pragma once

#include "creatures/CreatureStation.h"

class CreatureStateController;

// A customer as a merging station sees it. The shop's customer implements it, so the station needs
// nothing from the folder above it; the creature it buys follows it as an ICreatureBuyer.
class IStationCustomer : public ICreatureBuyer {
public:
    virtual CreatureStateController* CreatureBought() const = 0;
    // The station has taken a displayed creature for this customer.
    virtual void SetCreatureBought(CreatureStateController& creature) = 0;
    // The purchase is accepted: the customer leaves the buyers and joins those who pay.
    virtual void OnPurchaseAccepted() = 0;
    // The bought creature has landed by the customer, who now walks to the paying line.
    virtual void StartPaying() = 0;
};
