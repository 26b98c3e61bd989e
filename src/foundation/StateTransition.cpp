#include "foundation/StateTransition.h"

#include <utility>

#include "foundation/State.h"
#include "platform/tween/Tweens.h"

void StateTransition::Transition(State* from, State* to, Action transitionDone) {
    if (from && to && enterDelay > 0.0f) {
        from->ExitState();
        // The new state may be gone by the time the delay is over.
        platform::Ref<State> next(to);
        // Ignores every time scale: a state change keeps its pace whatever the game speed.
        platform::Tweens().DelayedCall(
            enterDelay,
            [next, done = std::move(transitionDone)] {
                if (State* state = next.Get())
                    state->EnterState();
                done();
            },
            true);
        return;
    }
    if (from)
        from->ExitState();
    if (to)
        to->EnterState();
    transitionDone();
}
