/*
 * Drives a repeated step whose waiting time shrinks while the interaction lasts; timer counts up
 * to the current interval and starts again after each step.
 */
#include "interaction/StepInteractionController.h"

#include "foundation/Smoothing.h"
#include "platform/time/Time.h"

void StepInteractionController::OnInteractionBegin() {
    InteractionController::OnInteractionBegin();
    timer = 0;
}

void StepInteractionController::OnInteraction() {
    InteractionController::OnInteraction();
    if (!CanStepInteraction()) {
        EndInteraction();
        return;
    }
    // Smoothing slows down near its goal, so the last 0.01 is closed in one jump. The interval is
    // then 0 and every call makes a step.
    if (maxTimeout - timeout > 0.01f) {
        timeout =
            SmoothDamp(timeout, maxTimeout, timeoutVelocity, timeoutSmoothing, platform::Time::deltaTime());
    } else {
        timeout = maxTimeout;
    }
    if (timer >= maxTimeout - timeout) {
        timer = 0;
        OnStepInteraction();
        return;
    }
    timer += platform::Time::deltaTime();
}

void StepInteractionController::OnInteractionEnd() {
    InteractionController::OnInteractionEnd();
    // Back to the slow pace: with the defaults the next first interval starts near 1 - 0.1 = 0.9.
    timeout = minTimeout;
}
