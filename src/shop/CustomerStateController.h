#pragma once

#include <glm/glm.hpp>

#include "creatures/AICharacterController.h"
#include "merging/StationCustomer.h"
#include "platform/scene/Object.h"
#include "shop/BaseCustomerState.h"

class CreatureStateController;
class MergingStationController;

// A customer: walks to a merging station and buys a displayed creature (or, called as a visitor,
// looks at the special station), queues at the cashier, pays and walks out with what it bought.
class CustomerStateController : public AICharacterController<BaseCustomerState>, public IStationCustomer {
public:
    static void Fields(platform::FieldList<CustomerStateController>& f);

    // Where the current state wants the customer to be (visiting and buying).
    glm::vec3 destination{0.0f};
    platform::Ref<MergingStationController> mergingStation;
    platform::Ref<CreatureStateController> creatureBought;
    bool isReadyToPay = false;
    bool hasPaid = false;
    // Set by the visitor call; never cleared.
    bool isVisiting = false;

    // Reserves a station and heads for it, or queues in the waiting line.
    void FindCreatureToBuy();

    // IStationCustomer
    CreatureStateController* CreatureBought() const override { return creatureBought.Get(); }
    void SetCreatureBought(CreatureStateController& creature) override;
    void OnPurchaseAccepted() override;
    void StartPaying() override;
    glm::vec3 BuyerPosition() const override { return GetTransform().Position(); }

    void Start() override;
};
