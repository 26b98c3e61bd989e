#include "foundation/RealTimeDelay.h"

#include <utility>

#include "platform/time/Time.h"

void RealTimeDelay::Call(float seconds, std::function<void()> callback) {
    if (RealTimeDelay* delay = Instance())
        delay->pending.push_back({delay->elapsed + seconds, std::move(callback)});
}

void RealTimeDelay::Update() {
    elapsed += platform::Time::unscaledDeltaTime();
    // Callbacks may ask for more delays; those join the list and wait for their own time.
    std::vector<Pending> due;
    std::erase_if(pending, [&](Pending& call) {
        if (call.due > elapsed + 1e-6)
            return false;
        due.push_back(std::move(call));
        return true;
    });
    for (Pending& call : due)
        call.callback();
}
