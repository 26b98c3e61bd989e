#pragma once

#include <glm/glm.hpp>

#include "foundation/State.h"
#include "foundation/StateMachine.h"
#include "platform/assets/FieldList.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"
#include "platform/time/Time.h"

namespace app {

// Circles its object around a centre at a steady angular speed.
class Orbiter : public platform::Component {
public:
    glm::vec3 centre{0.0f};
    float radius = 3.0f;
    float degreesPerSecond = 45.0f;
    float angle = 0.0f;

    static void Fields(platform::FieldList<Orbiter>& fields);
    void Update() override;
};

// Every interval, picks a random spot in a square and heads there; counts the legs walked.
class Wanderer : public platform::Component {
public:
    float interval = 1.0f;
    float halfExtent = 8.0f;
    float speed = 4.0f;
    int legsWalked = 0;

    static void Fields(platform::FieldList<Wanderer>& fields);
    void Start() override;
    void Update() override;

private:
    platform::Routine PickTargets();
    glm::vec3 target_{0.0f};
};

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
