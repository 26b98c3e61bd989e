/*
 * Walks a station, its trigger and its actors through engine frames and checks the states from
 * Begin through TransitionIn and Interacting to End, as well as queueing, roles, per-actor
 * instances and refusals. The station's handlers write lines such as "P begin" to a shared
 * journal, with "-" in place of the name when no actor is involved. TakeJournal hands over the
 * lines and empties the journal, so each check sees only what happened since the previous one.
 */
#include <gtest/gtest.h>

#include "foundation/Extensions.h"
#include "support/interaction/InteractionStage.h"

namespace interaction_test {

using Log = std::vector<std::string>;
using Roles = InteractionActorType;

TEST(Interaction, AGrantedInteractionRunsOneHandlerPerFrameAndEndsWhenTheActorLeaves) {
    Stage stage;
    InteractionActor& player = stage.Actor("P");
    stage.Enter(player);  // granted in the physics step, begun in the same frame's update
    EXPECT_EQ(TakeJournal(), Log{"P begin"});
    EXPECT_EQ(stage.station->State(), InteractionState::TransitionIn);
    // The state is already one ahead of the handler that ran last: after "begin" it is
    // TransitionIn, and the "in" handler runs in this frame.
    stage.Frames(1);
    EXPECT_EQ(stage.station->State(), InteractionState::Interacting);
    // Three further frames add a single "P interacting" line, so the journal does not grow with
    // the length of the stay.
    stage.Frames(3);
    EXPECT_EQ(TakeJournal(), (Log{"P in", "P interacting"}));
    EXPECT_EQ(stage.station->currentTrigger(), stage.trigger);

    // Leave returns with the end handler already run. LeaveNow, used in other tests, returns
    // before it, so those tests step the frames themselves.
    stage.Leave(player);
    EXPECT_EQ(TakeJournal(), Log{"P end"});
    EXPECT_FALSE(stage.station->IsInteracting());
    EXPECT_EQ(stage.station->currentActor(), nullptr);
    EXPECT_EQ(stage.station->currentTrigger(), nullptr);
}

// A waiting actor goes to the back of the queue and turns are given from the back, so with C and D
// waiting, D is served before C.
TEST(Interaction, BusyStationQueuesActorsAndAdmitsTheLatestFirstDroppingThoseWhoLeft) {
    Stage stage;
    InteractionActor& first = stage.Actor("A");
    InteractionActor& b = stage.Actor("B");
    InteractionActor& c = stage.Actor("C");
    InteractionActor& d = stage.Actor("D");
    stage.Enter(first);
    for (InteractionActor* waiting : {&b, &c, &d})
        stage.Enter(*waiting);
    EXPECT_EQ(stage.Names(stage.trigger->Queue()), (Log{"B", "C", "D"}));
    stage.Leave(b);  // never gets a turn
    EXPECT_EQ(stage.Names(stage.trigger->Queue()), (Log{"C", "D"}));
    // Throws away the lines of A's start; the sequence below begins with A's end.
    TakeJournal();

    stage.Leave(first);
    // Three frames take the admitted actor as far as its "interacting" handler before it leaves,
    // so every handler shows up in the journal.
    stage.Frames(3);
    stage.Leave(d);
    stage.Frames(3);
    stage.Leave(c);
    stage.Frames(3);
    EXPECT_EQ(TakeJournal(), (Log{"A end", "D begin", "D in", "D interacting", "D end", "C begin", "C in",
                                  "C interacting", "C end"}));
    EXPECT_TRUE(stage.trigger->Queue().empty());
    EXPECT_FALSE(stage.station->IsInteracting());
}

TEST(Interaction, QueuedActorsAreAdmittedOnePerFrame) {
    Stage stage;
    stage.station->allowMultiple = false;
    InteractionActor& first = stage.Actor("A");
    InteractionActor& b = stage.Actor("B");
    stage.Enter(first);
    stage.Enter(b);
    TakeJournal();
    stage.LeaveNow(first);
    stage.Frames(1);  // the station runs its end step; the trigger, updated after it, admits B
    EXPECT_EQ(TakeJournal(), Log{"A end"});
    // B already holds the station, but its begin handler has not run, which is why the journal
    // above has no line for B.
    EXPECT_EQ(stage.station->currentActor(), &b);
    EXPECT_EQ(stage.station->State(), InteractionState::Begin);
}

// The trigger and the controller each name required roles, and the actor must carry all those of
// both. Extra roles do no harm: an actor with FOV and Player passes a trigger asking for FOV.
// Roles::None requires nothing.
TEST(Interaction, AllRequiredRolesMustBeCarriedByTheActor) {
    struct Case {
        Roles trigger, controller, actor;
        bool admitted;
    };
    const Case cases[] = {
        {Roles::Player | Roles::Customer, Roles::Player, Roles::Player, false},
        {Roles::Player, Roles::Player | Roles::Customer, Roles::Player, false},
        {Roles::Player, Roles::Player, Roles::Customer, false},
        {Roles::Player | Roles::Customer, Roles::Player | Roles::Customer, Roles::Player | Roles::Customer,
         true},
        {Roles::FOV, Roles::None, Roles::FOV | Roles::Player, true},
        {Roles::None, Roles::None, Roles::None, true},
    };
    for (const Case& c : cases) {
        Stage stage(c.trigger);
        stage.station->actorType = c.controller;
        InteractionActor& actor = stage.Actor("X", c.actor);
        stage.Enter(actor);
        const auto label = ::testing::Message()
                           << static_cast<int>(c.trigger) << "/" << static_cast<int>(c.controller) << "/"
                           << static_cast<int>(c.actor);
        EXPECT_EQ(stage.station->IsInteracting(), c.admitted) << label;
        // The answer is still true while the actor is being served, so it does not depend on the
        // station being free.
        EXPECT_EQ(stage.trigger->CanInteractWith(actor), c.admitted) << label;
        // A refused actor is not put in the queue, where it would wait for a turn it can never
        // get.
        EXPECT_TRUE(stage.trigger->Queue().empty()) << label;
    }
    // The roles are a flags enumeration like the others.
    EXPECT_EQ(IdleFramework::Extensions::GetFlags(Roles::Customer | Roles::Player),
              (std::vector<Roles>{Roles::None, Roles::Player, Roles::Customer}));
}

TEST(Interaction, WithAllowMultipleEveryActorGetsItsOwnInstanceOfTheStationsClass) {
    Stage stage;
    stage.station->allowMultiple = true;
    InteractionActor& a = stage.Actor("A");
    InteractionActor& b = stage.Actor("B");
    stage.Enter(a);
    stage.Enter(b);
    stage.Frames(2);

    // The cast gives null both when there is no instance and when it is of another class, so the
    // checks below cover the two cases at once.
    auto* forA = dynamic_cast<Station*>(stage.station->InstanceFor(a));
    auto* forB = dynamic_cast<Station*>(stage.station->InstanceFor(b));
    ASSERT_NE(forA, nullptr);
    ASSERT_NE(forB, nullptr);
    EXPECT_NE(forA, forB);
    EXPECT_EQ(forA->Main(), stage.station);
    EXPECT_EQ(&forA->GetSceneObject(), &stage.station->GetSceneObject());
    EXPECT_EQ(forA->State(), InteractionState::Interacting);
    EXPECT_EQ(forB->State(), InteractionState::Interacting);
    // The main controller only hands out instances and stays idle itself, leaving it free for the
    // next actor.
    EXPECT_FALSE(stage.station->IsInteracting());
    EXPECT_TRUE(stage.trigger->Queue().empty());

    // Tracks the instance's lifetime. Once it is destroyed the Ref tests false, while the raw
    // pointer must no longer be used.
    Ref<InteractionController> goneA(forA);
    stage.Leave(a);
    stage.Frames(1);
    EXPECT_FALSE(goneA);
    EXPECT_EQ(stage.station->InstanceFor(a), nullptr);
    EXPECT_EQ(stage.station->InstanceCount(), 1);
    EXPECT_EQ(forB->State(), InteractionState::Interacting);
    // Asked on the main controller, which answers for its instances.
    EXPECT_TRUE(stage.station->IsInteractingWith(b));
    EXPECT_FALSE(stage.station->IsInteractingWith(a));
}

TEST(Interaction, ARefusedStartCallsFailedOnceAndWaitsForTheActorToComeBack) {
    Stage stage;
    stage.station->interactable = false;
    // Called without an actor, so the refusal is logged under "-".
    stage.station->Interact();
    EXPECT_EQ(TakeJournal(), Log{"- failed"});
    EXPECT_FALSE(stage.station->IsInteracting());

    InteractionActor& player = stage.Actor("P");
    stage.Enter(player);
    // Several frames on the spot, to show that the refusal is reported once and not in each frame.
    stage.Frames(5);
    EXPECT_EQ(TakeJournal(), Log{"P failed"});
    EXPECT_FALSE(stage.station->IsInteracting());
    EXPECT_TRUE(stage.trigger->Queue().empty());

    stage.station->interactable = true;
    stage.Frames(5);
    EXPECT_FALSE(stage.station->IsInteracting());  // not retried while standing
    // The refusal does not hold the station: another actor is served, and so is the first on its return.
    InteractionActor& other = stage.Actor("Q");
    stage.Enter(other);
    EXPECT_EQ(stage.station->currentActor(), &other);
    stage.Leave(other);
    // Only leaving and entering again earns the first actor a new try, now that the station is
    // interactable.
    stage.Leave(player);
    stage.Enter(player);
    EXPECT_EQ(stage.station->currentActor(), &player);
    EXPECT_TRUE(stage.station->IsInteracting());
}

// An actor that leaves in Begin gets the end handler without ever having had the begin handler.
// One that leaves in TransitionIn has had "begin" but skips "in" and "interacting".
TEST(Interaction, LeavingBeforeTheInteractionIsUnderWayEndsItAtOnce) {
    struct Case {
        bool admittedFromQueue;  // still in Begin at the end of the frame; otherwise in TransitionIn
        InteractionState before;
        Log handlers;
    };
    const Case cases[] = {
        {true, InteractionState::Begin, {"B end"}},
        {false, InteractionState::TransitionIn, {"B begin", "B end"}},
    };
    for (const Case& c : cases) {
        Stage stage;
        InteractionActor& b = stage.Actor("B");
        // Admission from the queue happens after the station's update, so the actor is still in
        // Begin when the frame ends. Direct entry reaches TransitionIn within the same frame.
        if (c.admittedFromQueue) {
            InteractionActor& first = stage.Actor("A");
            stage.Enter(first);
            stage.Enter(b);
            stage.LeaveNow(first);
            stage.Frames(1);
        } else {
            stage.Enter(b);
        }
        // Removes A's lines, present only in the queue case, so that both cases compare B's
        // handlers alone.
        std::erase_if(journal, [](const std::string& line) { return line[0] == 'A'; });
        ASSERT_EQ(stage.station->State(), c.before);
        stage.LeaveNow(b);
        // The state changes at once, before any frame; the end handler runs in the frames that
        // follow.
        EXPECT_EQ(stage.station->State(), InteractionState::End);
        stage.Frames(3);
        EXPECT_EQ(TakeJournal(), c.handlers);
        EXPECT_FALSE(stage.station->IsInteracting());
    }
}

// The station ends the interaction after two interacting frames while the actor still stands
// there. The remaining frames of the ten must not begin another.
TEST(Interaction, AnActorWhoseInteractionEndedByItselfMustStepOutToStartAgain) {
    Stage stage;
    stage.station->endAfterInteractingFrames = 2;
    InteractionActor& player = stage.Actor("P");
    stage.Enter(player);
    stage.Frames(10);
    EXPECT_EQ(TakeJournal(), (Log{"P begin", "P in", "P interacting", "P end"}));
    EXPECT_TRUE(stage.trigger->Queue().empty());

    stage.Leave(player);
    stage.Enter(player);
    // Leaving after the interaction has ended by itself adds no second "P end".
    EXPECT_EQ(TakeJournal(), Log{"P begin"});
}

// Ending an idle station and starting a busy one both do nothing, so the journal holds one begin
// and one end.
TEST(Interaction, RequestsThatDoNotFitTheStateAreIgnored) {
    Stage stage;
    stage.station->EndInteraction();
    EXPECT_FALSE(stage.station->IsInteracting());
    stage.station->Interact();
    stage.Frames(2);
    EXPECT_EQ(stage.station->State(), InteractionState::Interacting);
    stage.station->Interact();
    EXPECT_EQ(stage.station->State(), InteractionState::Interacting);
    // Asked for before the first interacting frame has run its handler, so the journal goes from
    // "- in" straight to "- end".
    stage.station->EndInteraction();
    stage.Frames(1);
    EXPECT_EQ(TakeJournal(), (Log{"- begin", "- in", "- end"}));
}

}  // namespace interaction_test
