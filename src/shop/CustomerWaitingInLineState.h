#pragma once

#include <glm/glm.hpp>

#include "shop/BaseCustomerState.h"

// Waiting for a free station in the line that runs along -x from its head; the head retries the
// stations once it stands at its place, and may be called away to visit the special station.
class CustomerWaitingInLineState : public BaseCustomerState {
public:
    int NumberOnLine() const { return numberOnLine; }
    glm::vec3 Destination() const { return destination; }

    void EnterState() override;
    void UpdateState() override;

private:
    // Customers ahead may have left: the place is recomputed every frame.
    void PlaceInLine();

    glm::vec3 destination{0.0f};
    int numberOnLine = -1;
};
