#pragma once

#include <glm/glm.hpp>

#include "foundation/State.h"
#include "foundation/StateMachine.h"
#include "platform/assets/FieldList.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"
#include "platform/time/Time.h"

namespace app {

// Bobs its object up and down for ever on a yoyo tween.
class Bobber : public platform::Component {
public:
    float height = 0.4f;
    float period = 1.5f;

    static void Fields(platform::FieldList<Bobber>& fields);
    void Start() override;
};

// A lighthouse that alternates between shining and resting through its state machine.
class Beacon : public StateMachine {
public:
    float phaseSeconds = 2.0f;
    int phasesEntered = 0;

    static void Fields(platform::FieldList<Beacon>& fields);
    void Start() override;
};

// Each phase of the beacon hands over to the other once its time is up.
template <typename Next>
class BeaconPhase : public State {
public:
    void EnterState() override {
        elapsed_ = 0;
        ++GetComponent<Beacon>()->phasesEntered;
    }
    void UpdateState() override;

private:
    float elapsed_ = 0;
};

class RestingPhase;
class ShiningPhase : public BeaconPhase<RestingPhase> {};
class RestingPhase : public BeaconPhase<ShiningPhase> {};

template <typename Next>
void BeaconPhase<Next>::UpdateState() {
    elapsed_ += platform::Time::deltaTime();
    Beacon* beacon = GetComponent<Beacon>();
    if (elapsed_ >= beacon->phaseSeconds)
        beacon->ChangeState<Next>();
}

}  // namespace app

namespace app {

// Makes the demo's components known to scene files.
void RegisterDemoComponents();

}  // namespace app
