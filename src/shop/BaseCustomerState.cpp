/*
 * Looks the customer up once, so Character() needs no search.
 */
#include "shop/BaseCustomerState.h"

#include "shop/CustomerStateController.h"

void BaseCustomerState::Awake() {
    character = GetSceneObject().GetComponentInParent<CustomerStateController>(true);
}
