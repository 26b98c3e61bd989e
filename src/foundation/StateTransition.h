#pragma once

#include <functional>

#include "platform/assets/DataAsset.h"
#include "platform/assets/FieldList.h"

class State;

// How a StateMachine moves from one state to the next: an authored data asset, shared by the
// machines that name it.
class StateTransition : public platform::DataAsset {
public:
    using Action = std::function<void()>;

    // Seconds between leaving the old state and entering the new one; real seconds, whatever the
    // time scales, so a slowed or paused game does not hold a transition up.
    float enterDelay = 0.0f;

    static void Fields(platform::FieldList<StateTransition>& f) {
        f.Add("enterDelay", &StateTransition::enterDelay);
    }

    // Leaves from, enters to, then reports transitionDone; either state may be absent.
    virtual void Transition(State* from, State* to, Action transitionDone);
};
