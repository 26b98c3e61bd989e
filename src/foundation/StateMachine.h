#pragma once

#include <memory>

#include "foundation/State.h"
#include "foundation/StateTransition.h"
#include "platform/assets/AssetsFwd.h"
#include "platform/scene/SceneObject.h"

// A state machine whose states are components on its own object, made on first use and reused
// after. Only the current state ticks, and only while no transition runs; a change goes through the
// StateTransition, which may hold the next state back by a delay.
class StateMachine : public platform::Component {
public:
    static void Fields(platform::FieldList<StateMachine>& f);

    // The authored transition, or a new one without delay made and kept on first use.
    ::StateTransition& StateTransition();
    // A transition of the machine's own, in place of the authored one.
    void SetStateTransition(std::shared_ptr<::StateTransition> transition) {
        ownTransition_ = std::move(transition);
        m_StateTransition = ownTransition_.get();
    }

    virtual State* CurrentState() const { return _currentState.Get(); }
    // The state becomes current once the transition reports done; the request is dropped when it
    // is the current state already or a transition is running.
    virtual void SetCurrentState(State* value) { Transition(value); }

    // The S on this object, added when there is none.
    template <typename S>
    S& GetState();
    template <typename S>
    void ChangeState() {
        SetCurrentState(&GetState<S>());
    }

    bool InTransition() const { return _inTransition; }

    void Update() override;

protected:
    virtual void Transition(State* value);

    platform::Ref<State> _currentState;
    bool _inTransition = false;

private:
    // A data asset, owned by the asset database and shared by the machines that name it.
    ::StateTransition* m_StateTransition = nullptr;
    std::shared_ptr<::StateTransition> ownTransition_;
};

template <typename S>
S& StateMachine::GetState() {
    static_assert(std::is_base_of_v<State, S>, "states derive from State");
    if (S* state = GetComponent<S>())
        return *state;
    return GetSceneObject().AddComponent<S>();
}
