/*
 * Checks the order in which a StateMachine leaves, enters and updates its states, with and without
 * a delay between them. The recording states write each call to a shared journal, and the tests
 * compare that journal with the expected sequence. Updates come from stepping the engine, while an
 * undelayed change happens entirely inside the call.
 */
#include "foundation/StateMachine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

using platform::Engine;

namespace {

// Shared by the whole file because the machine creates the states itself and a test cannot hand
// them a log. The fixture empties it before each test.
std::vector<std::string> journal;

struct Machine : StateMachine {
    // The current state as the log sees it at the moment of an enter.
    std::string CurrentName() const;
};

// A different name makes a different type, which matters because the machine tells its states
// apart by component type.
template <const char* Name>
struct Recorded : State {
    void EnterState() override {
        // The lookup is by the base type, and the cast holds because the fixture only ever creates
        // a Machine.
        journal.push_back(std::string("enter ") + Name + " (current " +
                          static_cast<Machine*>(GetComponent<StateMachine>())->CurrentName() + ")");
    }
    void UpdateState() override { journal.push_back(std::string("update ") + Name); }
    void ExitState() override { journal.push_back(std::string("exit ") + Name); }
};

// Named arrays, since a string literal cannot be a template argument.
constexpr char kIdle[] = "Idle";
constexpr char kWalk[] = "Walk";
constexpr char kSprint[] = "Sprint";
using Idle = Recorded<kIdle>;
using Walk = Recorded<kWalk>;
using Sprint = Recorded<kSprint>;

// Defined down here because it needs the state aliases. A state that is neither Idle nor Walk is
// reported as Sprint, so a fourth state would need its own test.
std::string Machine::CurrentName() const {
    State* state = CurrentState();
    if (!state)
        return "none";
    if (dynamic_cast<Idle*>(state))
        return kIdle;
    if (dynamic_cast<Walk*>(state))
        return kWalk;
    return kSprint;
}

struct StateMachineTest : testing::Test {
    // Declared before the machine, whose initialiser uses it; the machine itself lives in the
    // engine's scene.
    Engine engine;
    Machine& machine = engine.GetScene().CreateObject("Creature").AddComponent<Machine>();

    StateMachineTest() { journal.clear(); }
    void SetDelay(float seconds) {
        auto transition = std::make_shared<StateTransition>();
        transition->enterDelay = seconds;
        machine.SetStateTransition(transition);
    }
};

using Journal = std::vector<std::string>;

}  // namespace

TEST_F(StateMachineTest, StatesAreComponentsMadeOnFirstUse) {
    EXPECT_EQ(machine.GetComponent<Idle>(), nullptr);
    Idle& idle = machine.GetState<Idle>();
    EXPECT_EQ(&machine.GetState<Idle>(), &idle);
    EXPECT_EQ(machine.GetComponent<Idle>(), &idle);
    EXPECT_EQ(machine.StateTransition().enterDelay, 0.0f);
}

TEST_F(StateMachineTest, WithoutDelayExitEnterAndSwitchHappenWithinTheCall) {
    machine.ChangeState<Idle>();
    machine.ChangeState<Walk>();
    EXPECT_EQ(machine.CurrentState(), &machine.GetState<Walk>());
    // Walk is entered while Idle is still the current state: the machine switches only after
    // EnterState returns.
    EXPECT_EQ(journal, (Journal{"enter Idle (current none)", "exit Idle", "enter Walk (current Idle)"}));
    journal.clear();
    engine.StepFrames(2);
    EXPECT_EQ(journal, (Journal{"update Walk", "update Walk"}));
}

TEST_F(StateMachineTest, ChangeToTheCurrentStateDoesNothing) {
    machine.ChangeState<Idle>();
    journal.clear();
    machine.ChangeState<Idle>();
    // Setting the state directly is ignored in the same way as ChangeState.
    machine.SetCurrentState(&machine.GetState<Idle>());
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(machine.InTransition());
}

TEST_F(StateMachineTest, DelayedTransitionHoldsTheNewStateBackAndDropsOtherRequests) {
    SetDelay(0.5f);
    machine.ChangeState<Idle>();  // nothing to leave: entered at once
    EXPECT_EQ(machine.CurrentState(), &machine.GetState<Idle>());
    journal.clear();

    machine.ChangeState<Walk>();
    machine.ChangeState<Sprint>();  // dropped, not queued
    // The old state is left at the moment of the request; only the entry waits for the delay.
    EXPECT_EQ(journal, Journal{"exit Idle"});
    EXPECT_TRUE(machine.InTransition());
    engine.RunFor(0.25);
    EXPECT_EQ(machine.CurrentState(), &machine.GetState<Idle>());
    EXPECT_EQ(journal, Journal{"exit Idle"});  // nothing ticks meanwhile

    // The delay runs in real time: a stopped game clock does not hold it up.
    platform::Time::SetTimeScale(0);
    // Together with the 0.25 s above this makes 0.6 s, past the delay of 0.5 s.
    engine.RunFor(0.35);
    EXPECT_EQ(machine.CurrentState(), &machine.GetState<Walk>());
    EXPECT_FALSE(machine.InTransition());
    // Directly after the exit at index 0, so the dropped Sprint was never entered in between.
    EXPECT_EQ(journal[1], "enter Walk (current Idle)");
    EXPECT_EQ(journal.back(), "update Walk");
}

TEST_F(StateMachineTest, DelayedTransitionOutlivingItsMachineIsHarmless) {
    SetDelay(0.5f);
    machine.ChangeState<Idle>();
    machine.ChangeState<Walk>();
    engine.GetScene().Destroy(machine.GetSceneObject());
    // Twice the delay, so a pending entry would have had time to run. The journal ends with the
    // exit made at the request.
    engine.RunFor(1.0);
    EXPECT_EQ(journal, (Journal{"enter Idle (current none)", "exit Idle"}));
}
