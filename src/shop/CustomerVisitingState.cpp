/*
 * Leads a visitor from point to point. UpdateState walks to the customer's destination, which the
 * waiting state sets before the visit begins, and within 1 unit of it hands over to Linger. Linger
 * stops, turns the customer and, when the pause is over, draws the next point or sends the
 * customer to pay.
 */
#include "shop/CustomerVisitingState.h"

#include <random>

#include "foundation/Extensions.h"
#include "platform/time/Time.h"
#include "shop/CustomerManager.h"
#include "shop/CustomerPayingState.h"
#include "shop/CustomerStateController.h"

void CustomerVisitingState::UpdateState() {
    CustomerStateController* customer = Character();
    if (!customer)
        return;
    if (customer->HasReached(customer->destination, 1.0f)) {
        Linger(*customer);
        return;
    }
    customer->SetDestination(customer->destination);
    customer->SetAnimationValue(1);
    // Every stop faces +z; the turn itself happens in Linger.
    direction = {0, 0, 1};
    lookRotation = platform::LookRotation(direction);
}

void CustomerVisitingState::Linger(CustomerStateController& customer) {
    const float deltaTime = platform::Time::deltaTime();
    timer += deltaTime;
    customer.SetAnimationValue(0);
    platform::Transform& body = customer.GetTransform();
    // Turns by a share of the remaining angle: 0.2 for a frame of 0.02 seconds at speed 10. The
    // clamp stops frames longer than 0.1 seconds from overshooting.
    body.SetRotation(
        glm::slerp(body.Rotation(), lookRotation, glm::clamp(deltaTime * rotationSpeed, 0.0f, 1.0f)));
    if (timer < wanderTimer)
        return;
    CustomerManager* manager = CustomerManager::Instance();
    if (!manager)
        return;
    const platform::SceneObject* next = manager->GetRandomVisitingPoint(false);
    if (!next) {
        // The transfer comes first because the paying state looks up its index in the paying list.
        CustomerManager::Transfer(customer, manager->BuyingCustomers(), manager->PayingCustomers());
        customer.ChangeState<CustomerPayingState>();
        return;
    }
    customer.destination = next->GetTransform().Position();
    wanderTimer = std::uniform_real_distribution<float>(1.5f, 2.5f)(IdleFramework::Extensions::rng());
    // The timer advances only in Linger, so the walk to the next point does not shorten the pause
    // there.
    timer = 0;
}

void CustomerVisitingState::ExitState() {
    if (CustomerStateController* customer = Character())
        customer->SetAnimationValue(1);
}
