/*
 * Keeps a customer at the place given by its index in the waiting list and checks each frame
 * whether it can leave. A visitor call is handled first; otherwise the place is refreshed, and the
 * head, once it has arrived, asks for a station again.
 */
#include "shop/CustomerWaitingInLineState.h"

#include "shop/CustomerManager.h"
#include "shop/CustomerStateController.h"
#include "shop/CustomerVisitingState.h"

void CustomerWaitingInLineState::EnterState() {
    PlaceInLine();
}

void CustomerWaitingInLineState::PlaceInLine() {
    CustomerStateController* customer = Character();
    CustomerManager* manager = CustomerManager::Instance();
    if (!customer || !manager)
        return;
    numberOnLine = manager->GetIndexOfWaitingCustomers(*customer);
    const platform::SceneObject* head = manager->CustomerWaitingLine();
    const glm::vec3 origin = head ? head->GetTransform().Position() : manager->GetTransform().Position();
    // At a spacing of 1.5, index 2 stands 3 units from the head along -x.
    destination = origin + glm::vec3(-1, 0, 0) * manager->dstThreshold * static_cast<float>(numberOnLine);
    customer->SetDestination(destination);
}

void CustomerWaitingInLineState::UpdateState() {
    CustomerStateController* customer = Character();
    CustomerManager* manager = CustomerManager::Instance();
    if (!customer || !manager)
        return;
    if (customer->isVisiting) {
        // A special station without visiting points cannot take the visitor, who keeps waiting.
        if (const platform::SceneObject* point = manager->GetRandomVisitingPoint(true)) {
            // The visiting state walks to this destination, so it is set before the change. The
            // return matters too: PlaceInLine would send the customer back towards the line.
            customer->destination = point->GetTransform().Position();
            CustomerManager::Transfer(*customer, manager->Customers(), manager->BuyingCustomers());
            customer->ChangeState<CustomerVisitingState>();
            return;
        }
    }
    PlaceInLine();
    // Within the line only the head asks, so those waiting get stations in order of arrival; a
    // newcomer also asks once, from Start.
    if (numberOnLine == 0 && customer->HasReached(destination, 1.0f))
        customer->FindCreatureToBuy();
}
