/*
 * Adds up frame time during an interaction and calls OnTimeout when it reaches Timeout(), then
 * either ends the interaction or counts again from 0.
 */
#include "interaction/TimerInteractionController.h"

#include "platform/time/Time.h"

InteractionController& TimerInteractionController::GetInstance() {
    auto& instance = static_cast<TimerInteractionController&>(InteractionController::GetInstance());
    // The instance may be another object, so it gets this one's settings on each call. The cast
    // relies on it being of this class.
    instance.repeats = repeats;
    instance.timeout = timeout;
    return instance;
}

void TimerInteractionController::OnInteractionBegin() {
    InteractionController::OnInteractionBegin();
    timer = 0;
}

void TimerInteractionController::OnInteraction() {
    InteractionController::OnInteraction();
    if (TimerEnabled())
        timer += platform::Time::deltaTime();
    if (timer < Timeout())
        return;
    OnTimeout();
    if (!Repeats()) {
        EndInteraction();
    } else {
        // Any overshoot is dropped: with a timeout of 1, a timer at 1.02 restarts at 0, not at
        // 0.02.
        timer = 0;
    }
}

void TimerInteractionController::OnInteractionEnd() {
    InteractionController::OnInteractionEnd();
    timer = 0;
}
