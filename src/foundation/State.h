#pragma once

#include "platform/scene/Component.h"

// One state of a StateMachine, a component on the machine's own object. The machine calls these;
// the component's own frame callbacks are not used for the state's work.
class State : public platform::Component {
public:
    virtual void EnterState() {}
    virtual void UpdateState() {}
    virtual void ExitState() {}
};
