/*
 * Sends the customer to the manager's position and, once it is within 1 of that point, removes the
 * creature and the customer.
 */
#include "shop/CustomerExitState.h"

#include "creatures/CreatureStateController.h"
#include "platform/scene/Scene.h"
#include "shop/CustomerManager.h"
#include "shop/CustomerStateController.h"

void CustomerExitState::EnterState() {
    CustomerStateController* customer = Character();
    CustomerManager* manager = CustomerManager::Instance();
    if (!customer || !manager)
        return;
    // Stored on entry, so the walk and the arrival test use the same point.
    destination = manager->GetTransform().Position();
    customer->SetDestination(destination);
}

void CustomerExitState::UpdateState() {
    CustomerStateController* customer = Character();
    if (!customer || !customer->HasReached(destination, 1.0f))
        return;
    platform::Scene& scene = customer->GetScene();
    // A customer without a creature leaves alone.
    if (CreatureStateController* creature = customer->creatureBought.Get())
        scene.Destroy(creature->GetSceneObject());
    scene.Destroy(customer->GetSceneObject());
}
