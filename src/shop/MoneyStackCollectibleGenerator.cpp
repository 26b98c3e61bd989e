/*
 * Makes coins that start at the cashier's customer line and jump onto a pile. Generate takes a
 * coin from the base class, and ChooseSlot finds the slot with the fewest children. The child
 * count serves as the pile's height, so anything else parented to a slot would raise its coins.
 */
#include "shop/MoneyStackCollectibleGenerator.h"

#include "platform/tween/Tweens.h"
#include "shop/CashierController.h"
#include "shop/CollectibleController.h"

void MoneyStackCollectibleGenerator::Start() {
    cashier = GetComponent<CashierController>();
}

platform::SceneObject* MoneyStackCollectibleGenerator::ChooseSlot(const CashierController& owner) {
    platform::SceneObject* chosen = nullptr;
    for (const auto& entry : owner.MoneyStack()) {
        platform::SceneObject* slot = entry.Get();
        // The strict comparison keeps the earlier slot on a tie: with 2, 1 and 1 children the
        // second slot wins, so the piles grow evenly.
        if (slot && (!chosen || slot->GetTransform().ChildCount() < chosen->GetTransform().ChildCount()))
            chosen = slot;
    }
    return chosen;
}

CollectibleController* MoneyStackCollectibleGenerator::Generate() {
    CollectibleController* coin = CollectibleGenerator::Generate();
    const CashierController* owner = cashier.Get();
    if (!coin || !owner)
        return coin;
    platform::Transform& placement = coin->GetTransform();
    if (const platform::SceneObject* line = owner->CustomerLine())
        placement.SetPosition(line->GetTransform().Position());
    platform::SceneObject* slot = ChooseSlot(*owner);
    if (!slot)
        return coin;
    placement.SetParent(&slot->GetTransform());
    placement.SetLocalScale(glm::vec3(1.0f));
    // Coins already in the pile never move, so the height counts the coin itself among the children.
    const float height = ySize * static_cast<float>(slot->GetTransform().ChildCount() - 1);
    // The target is local to the slot: the first coin lands at height 0, the third at twice ySize.
    platform::DOLocalJump(placement, glm::vec3(0.0f, height, 0.0f), 2.0f, 1, 0.5f);
    return coin;
}
