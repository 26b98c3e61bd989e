/*
 * Keeps added items as children of the container, when there is one, and detaches removed ones.
 */
#include "shop/MoneyStackController.h"

void MoneyStackController::OnAddItem(ResourceItem item) {
    if (item && stackContainer)
        item->GetTransform().SetParent(&stackContainer->GetTransform());
}

void MoneyStackController::OnRemoveItem(ResourceItem item) {
    if (item)
        item->GetTransform().SetParent(nullptr);
}
