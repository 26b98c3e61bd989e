#pragma once

#include "platform/scene/Object.h"
#include "shop/CollectibleGenerator.h"

class CashierController;

namespace platform {
class SceneObject;
}

// The cashier's coin maker: each coin appears at the head of the paying line and jumps onto the
// least filled money slot.
class MoneyStackCollectibleGenerator : public CollectibleGenerator {
public:
    static void Fields(platform::FieldList<MoneyStackCollectibleGenerator>& f);

    // Height of one coin in a pile.
    float ySize = 0.15f;

    void Start() override;
    CollectibleController* Generate() override;

    // The only slot, or the one with the fewest children, the earliest winning ties.
    static platform::SceneObject* ChooseSlot(const CashierController& cashier);

private:
    platform::Ref<CashierController> cashier;
};
