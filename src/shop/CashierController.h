#pragma once

#include <vector>

#include "interaction/InteractionController.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

// The counter where customers pay: while the player stands in its volume, the customer at the head of
// the paying line pays, and the coins pile on its money slots.
class CashierController : public InteractionController {
public:
    static void Fields(platform::FieldList<CashierController>& f);

    // The money slots coins pile on; at least one.
    std::vector<platform::Ref<platform::SceneObject>> moneyStack;
    platform::Ref<platform::SceneObject> cashierTransform;
    // Head of the paying line, where new coins appear.
    platform::Ref<platform::SceneObject> customerLine;

    const std::vector<platform::Ref<platform::SceneObject>>& MoneyStack() const { return moneyStack; }
    platform::SceneObject* CashierTransform() const { return cashierTransform.Get(); }
    platform::SceneObject* CustomerLine() const { return customerLine.Get(); }

protected:
    void OnInteraction() override;
};
