/*
 * Runs the shared spawning steps on its own list every frame; purging first lets customers that
 * are gone make room for new ones.
 */
#include "shop/CustomerSpawnerController.h"

#include "shop/CustomerSpawning.h"
#include "shop/CustomerStateController.h"

void CustomerSpawnerController::Update() {
    CustomerSpawning::Purge(customers);
    if (!CustomerSpawning::Due(timer, timeout, maxCustumers, customers.size()))
        return;
    if (CustomerStateController* customer =
            CustomerSpawning::Spawn(GetScene(), customerTemplate, GetTransform().Position()))
        customers.emplace_back(customer);
}
