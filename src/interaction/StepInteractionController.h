#pragma once

#include "interaction/InteractionController.h"
#include "platform/assets/AssetsFwd.h"

// Repeats a step while the actor stays, slowly at first and faster the longer it stays: the step
// interval is maxTimeout - timeout, and timeout glides towards maxTimeout.
class StepInteractionController : public InteractionController {
public:
    static void Fields(platform::FieldList<StepInteractionController>& f);

    float maxTimeout = 1;
    float minTimeout = 0.1f;
    float timeoutSmoothing = 0.8f;

    // Not clamped: slightly negative before the first interaction has ended, 1 at full pace.
    float CurrentStepPercent() const { return (timeout - minTimeout) / (maxTimeout - minTimeout); }

protected:
    void OnInteractionBegin() override;
    void OnInteraction() override;
    void OnInteractionEnd() override;

    virtual bool CanStepInteraction() { return true; }
    virtual void OnStepInteraction() {}

    float timeout = 0;
    float timer = 0;
    float timeoutVelocity = 0;
};
