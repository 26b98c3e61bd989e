#include "shop/CashierController.h"

void CashierController::OnInteraction() {
    InteractionController::OnInteraction();
}
