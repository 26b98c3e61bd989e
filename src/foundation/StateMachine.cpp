/*
 * Ticks the current state and swaps it through the StateTransition, with _inTransition holding
 * back both ticks and new requests until the done callback runs.
 */
#include "foundation/StateMachine.h"

::StateTransition& StateMachine::StateTransition() {
    if (!m_StateTransition)
        SetStateTransition(std::make_shared<::StateTransition>());
    return *m_StateTransition;
}

void StateMachine::Update() {
    State* current = _currentState.Get();
    if (current && !_inTransition)
        current->UpdateState();
}

void StateMachine::Transition(State* value) {
    if (value == _currentState.Get() || _inTransition)
        return;
    // Set before the call, because a transition without delay reports done inside it; set
    // afterwards, the flag would stay true and block the machine.
    _inTransition = true;
    // A delayed transition may finish after this machine is gone.
    platform::Ref<StateMachine> self(this);
    platform::Ref<State> next(value);
    StateTransition().Transition(_currentState.Get(), value, [self, next] {
        StateMachine* machine = self.Get();
        if (!machine)
            return;
        machine->_currentState = next;
        machine->_inTransition = false;
    });
}
