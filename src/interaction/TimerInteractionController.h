#pragma once

#include <algorithm>

#include "interaction/InteractionController.h"
#include "platform/assets/AssetsFwd.h"

// Fires a time-out after standing in the volume for a fixed time, once or repeatedly.
class TimerInteractionController : public InteractionController {
public:
    static void Fields(platform::FieldList<TimerInteractionController>& f);

    bool repeats = true;
    float timeout = 1;  // must be above 0

    virtual bool Repeats() const { return repeats; }
    virtual float Timeout() const { return timeout; }
    virtual float Progress() const { return std::min(1.0f, timer / Timeout()); }
    void ResetTimer() { timer = 0; }

protected:
    virtual bool TimerEnabled() const { return true; }
    virtual void OnTimeout() {}

    InteractionController& GetInstance() override;
    void OnInteractionBegin() override;
    void OnInteraction() override;
    void OnInteractionEnd() override;

    float timer = 0;
};
