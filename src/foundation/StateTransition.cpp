#include "foundation/StateTransition.h"

#include <utility>

#include "foundation/RealTimeDelay.h"
#include "foundation/State.h"

void StateTransition::Transition(State* from, State* to, Action transitionDone) {
    if (from && to && enterDelay > 0.0f) {
        from->ExitState();
        // The new state may be gone by the time the delay is over.
        platform::Ref<State> next(to);
        RealTimeDelay::Call(enterDelay, [next, done = std::move(transitionDone)] {
            if (State* state = next.Get())
                state->EnterState();
            done();
        });
        return;
    }
    if (from)
        from->ExitState();
    if (to)
        to->EnterState();
    transitionDone();
}
