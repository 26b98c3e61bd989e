#pragma once

#include <functional>
#include <vector>

#include "foundation/Singleton.h"

// Calls back after a number of unscaled seconds, whatever the time scale, independent of the
// object that asked: a deactivated or destroyed requester does not stop the clock.
class RealTimeDelay : public Singleton<RealTimeDelay> {
public:
    // Does nothing once the game is shutting down.
    static void Call(float seconds, std::function<void()> callback);

    void Update() override;

private:
    struct Pending {
        double due;
        std::function<void()> callback;
    };

    double elapsed = 0;
    std::vector<Pending> pending;
};
