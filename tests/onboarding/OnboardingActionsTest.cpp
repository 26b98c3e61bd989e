/*
 * Runs the single tutorial actions through their conditions and checks when they finish and what
 * they show meanwhile. A test builds a small scene, steps the engine, changes the world (a tile,
 * the purse, a tap, a creature, a queue) and steps again, since an action notices the change on a
 * frame. Launch brings its own manager along, while the tests on a stage add an OnboardingManager
 * by hand or query the action without one. Pointers to actions are filled in by the build
 * callbacks and belong to that test's engine.
 */
#include <gtest/gtest.h>

#include "creatures/CreatureData.h"
#include "creatures/CreatureManager.h"
#include "creatures/CreatureStateController.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "land/UnlockableController.h"
#include "onboarding/CatchCreatureOnboardingAction.h"
#include "onboarding/PlayerOnboardingActions.h"
#include "onboarding/ProgressOnboardingActions.h"
#include "onboarding/StationOnboardingActions.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "shop/CustomerManager.h"
#include "shop/CustomerStateController.h"
#include "support/interaction/InteractionStage.h"
#include "support/onboarding/OnboardingFixture.h"
#include "support/shop/ShopStage.h"

using onboarding_test::Launch;

namespace {

// A bare object with a name is enough, as the tests look at whether an arrow exists, whether it is
// active, its parent and its offset.
platform::Template ArrowTemplate() {
    return platform::Template("arrow", [](platform::SceneObject& root) { root.SetName("Arrow3D"); });
}

}  // namespace

// The first tile is open before the tutorial starts, so its action is passed during launch and the
// second one becomes current. The second is then restarted to get its arrow, and unlocking its
// tile ends it.
TEST(OnboardingActions, UnlockTileAlreadyUnlockedCompletesAtOnceAndTakesItsArrowDown) {
    TempDataFolder folder;
    UnlockTileOnboardingAction* first = nullptr;
    UnlockTileOnboardingAction* second = nullptr;
    UnlockableController* locked = nullptr;
    Launch launch(folder.Path(), [&](Launch& l, platform::Transform& root) {
        platform::Scene& scene = l.engine.GetScene();
        platform::SceneObject& open = scene.CreateObject("OpenTile");
        scene.CreateObject("Content", &open.GetTransform()).AddComponent<UnlockableController>().unlocked =
            true;
        platform::SceneObject& closed = scene.CreateObject("ClosedTile");
        locked = &closed.AddComponent<UnlockableController>();
        first = &l.Add<UnlockTileOnboardingAction>(root, "First");
        first->target = &open;  // the unlockable is found under the target
        second = &l.Add<UnlockTileOnboardingAction>(root, "Second");
        second->controller = locked;
        second->target = &closed;
        second->targetOffset = {0, 3, 0};
    });
    launch.manager->arrow3D = ArrowTemplate();
    // The name joins the action's index with the object that holds the unlockable, Content, and
    // not with the target OpenTile above it.
    EXPECT_EQ(first->GetSceneObject().Name(), "0. Unlock Content");
    EXPECT_TRUE(first->IsDone());
    EXPECT_EQ(first->Arrow(), nullptr);
    // The second one had no arrow template when it started; a fresh run of it gets one.
    launch.manager->PreviousAction();
    launch.manager->PreviousAction();
    launch.engine.Step();
    ASSERT_TRUE(second->IsCurrent());
    ASSERT_NE(second->Arrow(), nullptr);
    // The arrow hangs under the unlockable, and targetOffset is its local position there.
    EXPECT_EQ(second->Arrow()->GetTransform().Parent(), &locked->GetTransform());
    EXPECT_EQ(second->Arrow()->GetTransform().LocalPosition(), glm::vec3(0, 3, 0));
    EXPECT_TRUE(second->IsChecking());

    // Taken before the unlock, because the action lets go of its arrow when done. The Ref turns
    // false once the object is destroyed, which a raw pointer could not show.
    platform::Ref<platform::SceneObject> arrow(*second->Arrow());
    locked->Unlock();
    launch.engine.Step();
    EXPECT_TRUE(second->IsDone());
    EXPECT_FALSE(arrow) << "destroyed at the end of the frame that completed it";
}

// While coins are missing the hint counts them down; with the money there the step is done.
TEST(OnboardingActions, CheckCurrencyWaitsForTheAmountAndItsHintCountsTheMissingCoins) {
    TempDataFolder folder;
    CheckCurrencyOnboardingAction* check = nullptr;
    IdleFramework::CurrencyController* money = nullptr;
    Launch launch(folder.Path(), [&](Launch& l, platform::Transform& root) {
        platform::Scene& scene = l.engine.GetScene();
        money = &scene.CreateObject("Money").AddComponent<IdleFramework::CurrencyController>();
        // The purse starts at 10 of the 60 asked for, so 50 are missing at first.
        money->amount = 10;
        scene.CreateObject("Idle").AddComponent<IdleFramework::IdleManager>().currencies = {money};
        check = &l.Add<CheckCurrencyOnboardingAction>(root, "Check");
        check->amount.currency = money;
        check->amount.amount = 60;
        check->hint = "Sell hybrids";
        // {coins} is replaced by the missing amount. This text is used while coins are short, and
        // the plain hint once they are there.
        check->shortHint = "Sell hybrids: {coins} more coins for land";
    });
    EXPECT_EQ(check->GetSceneObject().Name(), "0. Check Currency 60 ");
    launch.engine.Step();
    EXPECT_TRUE(check->IsChecking());
    EXPECT_EQ(check->CurrentHint(), "Sell hybrids: 50 more coins for land");
    money->AddAmount(20.5f);
    // The purse holds 30.5, so 29.5 are missing and 30 is shown. Rounding down could show 0 while
    // half a coin is still short.
    EXPECT_EQ(check->CurrentHint(), "Sell hybrids: 30 more coins for land") << "rounded up";
    money->AddAmount(29.5f);
    // 30.5 + 29.5 is exactly 60, and reaching the amount is enough. The text changes without a
    // step because it is worked out from the purse when asked for; being done waits for the next
    // frame.
    EXPECT_EQ(check->CurrentHint(), "Sell hybrids");
    launch.engine.Step();
    EXPECT_TRUE(check->IsDone());
}

TEST(OnboardingActions, TapToAttackShowsItsHintUntilATap) {
    TempDataFolder folder;
    TapToAttackOnboardingAction* tap = nullptr;
    platform::SceneObject* hint = nullptr;
    Launch launch(folder.Path(), [&](Launch& l, platform::Transform& root) {
        auto script = std::make_unique<platform::ScriptedInputSource>();
        // The tap is scripted for frame 5, and the source is installed while the scene is being
        // built, ahead of the frames the loop below steps through.
        script->Tap(5, {300, 300});
        platform::InputSystem::Get().SetSource(std::move(script));
        hint = &l.engine.GetScene().CreateObject("Hint");
        tap = &l.Add<TapToAttackOnboardingAction>(root, "Tap");
        tap->ui = hint;
    });
    EXPECT_TRUE(hint->ActiveSelf());
    // The limit of 10 frames keeps a missed tap from looping forever. The loop stops as soon as
    // the action is done, so the frame count afterwards is the frame that finished it.
    while (!tap->IsDone() && platform::Time::frameCount() < 10)
        launch.engine.Step();
    EXPECT_TRUE(tap->IsDone());
    EXPECT_EQ(platform::Time::frameCount(), 5u) << "in the frame of the tap";
    EXPECT_FALSE(hint->ActiveSelf());
}

TEST(OnboardingActions, CatchKeepsTheArrowOnTheFirstCreatureUntilItIsCaught) {
    TempDataFolder folder;
    // The template and both species are declared before the launch, so they outlive the engine
    // whose actions and spawners point at them.
    const platform::Template creature(
        "creature", [](platform::SceneObject& root) { root.AddComponent<CreatureStateController>(); });
    IdleFramework::CreatureData beetle, elephant;
    beetle.creatureTemplate = &creature;
    elephant.creatureTemplate = &creature;
    CatchCreatureOnboardingAction* catching = nullptr;
    Launch launch(folder.Path(), [&](Launch& l, platform::Transform& root) {
        catching = &l.Add<CatchCreatureOnboardingAction>(root, "Catch");
        catching->firstCreature.creatureToSpawn = &beetle;
        catching->firstCreature.origin = {2, 0, 3};
        catching->secondCreature.creatureToSpawn = &elephant;
        catching->secondCreature.origin = {-2, 0, 3};
        catching->targetOffset = {0, 2, 0};
    });
    // Setting the template after launch is enough here: this action picks up its arrow on the next
    // step, without being started again as the unlock action was.
    launch.manager->arrow3D = ArrowTemplate();
    // Both creatures are there right after launch, before the test steps a frame.
    ASSERT_EQ(catching->firstCreature.SpawnedCreatures().size(), 1u);
    ASSERT_EQ(catching->secondCreature.SpawnedCreatures().size(), 1u);
    CreatureStateController& first = *catching->firstCreature.SpawnedCreatures()[0];
    CreatureStateController& second = *catching->secondCreature.SpawnedCreatures()[0];
    EXPECT_EQ(first.GetTransform().Position(), glm::vec3(2, 0, 3));
    launch.engine.Step();
    ASSERT_NE(catching->Arrow(), nullptr);
    EXPECT_EQ(catching->Arrow()->GetTransform().Parent(), &first.GetTransform());

    CreatureManager& manager = *CreatureManager::Instance();
    // The second creature is caught first, the order the arrow does not suggest. That must neither
    // finish the action nor move the arrow.
    manager.CaptureCreature(second);
    launch.engine.Step();
    EXPECT_FALSE(catching->IsDone());
    EXPECT_EQ(catching->Arrow()->GetTransform().Parent(), &first.GetTransform());
    // Merged away with another creature of the first's species, it still counts as caught.
    launch.engine.GetScene().Destroy(second.GetSceneObject());
    launch.engine.Step();
    EXPECT_FALSE(catching->IsDone());

    // With the second creature gone but remembered as caught, catching the first completes the
    // pair and takes the arrow down.
    manager.CaptureCreature(first);
    launch.engine.Step();
    EXPECT_TRUE(catching->IsDone());
    EXPECT_EQ(catching->Arrow(), nullptr);
}

TEST(OnboardingActions, MergeIsDoneOnceThePlayerStandsInTheStation) {
    interaction_test::Stage<> stage;
    platform::Scene& scene = stage.engine.GetScene();
    MergeCreaturesOnboardingAction* merge = nullptr;
    {
        platform::Scene::BuildScope build(scene);
        platform::SceneObject& root = scene.CreateObject("Onboarding");
        merge =
            &scene.CreateObject("Merge", &root.GetTransform()).AddComponent<MergeCreaturesOnboardingAction>();
        merge->stationController = stage.station;
        // The manager goes onto the root after its child action is in place, and the scope closes
        // before the first step.
        root.AddComponent<OnboardingManager>();
    }
    stage.engine.Step();
    EXPECT_EQ(merge->GetSceneObject().Name(), "0. Interact with Spot to Merge");
    EXPECT_TRUE(merge->IsChecking());
    stage.Enter(stage.Actor("Player"));
    stage.Frames(2);
    EXPECT_TRUE(merge->IsDone());
}

// An empty queue means two things here: nobody has come yet, or the last customer has paid. The
// test walks through both with the player standing at the cashier, and the action may finish on
// the second alone.
TEST(OnboardingActions, CashierStepWaitsForAPayingCustomerAndEndsWhenTheLastOneHasPaid) {
    interaction_test::Stage<> stage;
    platform::Scene& scene = stage.engine.GetScene();
    RecieveMoneyOnboardingAction* step = nullptr;
    CustomerManager* customers = nullptr;
    {
        platform::Scene::BuildScope build(scene);
        platform::SceneObject& root = scene.CreateObject("Onboarding");
        step =
            &scene.CreateObject("Cashier", &root.GetTransform()).AddComponent<RecieveMoneyOnboardingAction>();
        step->controller = stage.station;
        // The arrow template is set inside the build scope, so the action already has an arrow
        // after the first step, though it stays inactive until someone waits to pay.
        root.AddComponent<OnboardingManager>().arrow3D = ArrowTemplate();
        customers = &scene.CreateObject("Customers").AddComponent<CustomerManager>();
    }
    stage.engine.Step();
    EXPECT_EQ(step->GetSceneObject().Name(), "0. Get Money on Spot");
    ASSERT_NE(step->Arrow(), nullptr);
    EXPECT_FALSE(step->Arrow()->ActiveSelf()) << "nobody waits to pay yet";

    stage.Enter(stage.Actor("Player"));
    stage.Frames(2);
    EXPECT_FALSE(step->IsDone()) << "standing at the cashier before anyone came to pay";

    platform::SceneObject& buyer = scene.CreateObject("Buyer");
    // The buyer is put straight into the list of paying customers, so no shop has to run to bring
    // one there.
    customers->PayingCustomers().push_back(&buyer.AddComponent<CustomerStateController>());
    stage.Frames(2);
    EXPECT_TRUE(step->Arrow()->ActiveSelf());
    EXPECT_FALSE(step->IsDone()) << "a customer is still paying";

    // Emptying the list stands for the last payment. The player has not moved, so the queue is the
    // one thing that changed.
    customers->PayingCustomers().clear();
    stage.Frames(1);
    EXPECT_TRUE(step->IsDone());
    EXPECT_EQ(step->Arrow(), nullptr);
}

// Without an OnboardingManager, the step is asked directly for its hint and compass. Both must
// stay away while the first hybrid is still to hatch, since there is nothing to be paid for yet.
TEST(OnboardingActions, CashierStepSaysNothingWhileTheStationsFirstHybridIsOnItsWay) {
    shoptest::ShopStage stage;
    MergingStationController& station =
        stage.Station(CreatureType::Beetle | CreatureType::Elephant, "beetlephant", {0, 0, 6});
    platform::Scene& scene = stage.engine.GetScene();
    RecieveMoneyOnboardingAction* step = nullptr;
    {
        platform::Scene::BuildScope build(scene);
        step = &scene.CreateObject("Cashier").AddComponent<RecieveMoneyOnboardingAction>();
        step->controller = &station;
        step->station = &station;
        step->hint = "Stand at the cashier to get paid";
    }
    stage.Frames(1);
    EXPECT_FALSE(step->HatchAwaited()) << "an empty station has nothing to wait for";
    EXPECT_EQ(step->CurrentHint(), step->hint);

    // One beetle and one elephant make a full pair, so the station starts on its first hybrid.
    shoptest::ShopStage::Restore(station, {{"Beetle", 1}, {"Elephant", 1}});
    stage.Frames(1);
    EXPECT_TRUE(step->HatchAwaited());
    EXPECT_EQ(step->CurrentHint(), "");
    EXPECT_FALSE(step->ShowCompass());

    // The walk to the centre, the breeding time and the hatch delay.
    stage.Seconds(1.5 + 4 + 1.2 + 0.2);
    EXPECT_FALSE(step->HatchAwaited()) << "hatched, though not yet grown onto the display";
    EXPECT_TRUE(station.DisplayedCreatures().empty());
    EXPECT_EQ(step->CurrentHint(), step->hint);
    EXPECT_TRUE(step->ShowCompass());
}
