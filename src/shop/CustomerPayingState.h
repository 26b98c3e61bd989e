#pragma once

#include <glm/glm.hpp>

#include "platform/time/Routine.h"
#include "shop/BaseCustomerState.h"

// In the paying line, which runs along +x from the cashier's customer line: the head pays once the
// cashier takes payment, and walks out 1.2 seconds later.
class CustomerPayingState : public BaseCustomerState {
public:
    static constexpr float kLeaveSeconds = 1.2f;

    int NumberOnLine() const { return numberOnLine; }
    glm::vec3 Destination() const { return destination; }
    bool IsPaying() const { return isPaying; }

    void EnterState() override;
    void UpdateState() override;
    void ExitState() override;

private:
    void PlaceInLine();
    void Pay(CustomerStateController& customer);
    platform::Routine LeaveAfterPaying();

    glm::vec3 destination{0.0f};
    bool isPaying = false;
    int numberOnLine = -1;
};
