/*
 * Switches a state machine between canvas states and watches their screens show, fade and hide.
 * AddState ties a state to its screen and an optional transition, and the state hides that screen
 * as soon as it is built. A change of state is then followed by engine steps, which carry the
 * fades forward through the screen's canvas group. Screens without a transition, or without a
 * group to fade, switch at once.
 */
#include <gtest/gtest.h>

#include "foundation/StateMachine.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "ui/BaseCanvasState.h"
#include "ui/FadeCanvasStateTransition.h"

using namespace platform;

namespace {

// Empty types of their own, because ChangeState selects the next state by type.
struct MenuState : BaseCanvasState {};
struct GameState : BaseCanvasState {};

// A menu screen and a game screen under one UI root, each driven by a canvas state of one machine.
class CanvasStateTest : public ::testing::Test {
protected:
    CanvasStateTest() {
        root = &ui::CreateCanvas(engine.GetScene(), "Root", {0, 0}).GetSceneObject();
        menu = &Screen("Menu");
        game = &Screen("Game");
        machineObject = &engine.GetScene().CreateObject("Screens");
        machine = &machineObject->AddComponent<StateMachine>();
    }

    // Gives the screen the canvas group whose alpha the fade drives.
    SceneObject& Screen(const std::string& name) {
        SceneObject& screen = ui::CreateRect(root->GetTransform(), name).GetSceneObject();
        screen.AddComponent<CanvasGroup>();
        return screen;
    }
    template <typename S>
    S& AddState(SceneObject* canvas, BaseCanvasStateTransition* transition) {
        // Holds back the state's waking until the scope closes, after canvas and transition are
        // set. Waking earlier, it would find no screen to hide.
        Scene::BuildScope build(engine.GetScene());
        S& state = machineObject->AddComponent<S>();
        state.canvas = canvas;
        state.transition = transition;
        return state;
    }
    float Alpha(SceneObject& screen) { return screen.GetComponent<CanvasGroup>()->Alpha(); }

    FadeCanvasStateTransition fade;  // outlives the scene, as assets of the asset database do
    // Members are destroyed in reverse order, so the engine and its states go before the fade they
    // point to.
    Engine engine;
    SceneObject* root = nullptr;
    SceneObject* menu = nullptr;
    SceneObject* game = nullptr;
    SceneObject* machineObject = nullptr;
    StateMachine* machine = nullptr;
};

TEST_F(CanvasStateTest, WithoutTransitionTheScreenShowsExactlyWhileItsStateIsCurrent) {
    MenuState& menuState = AddState<MenuState>(menu, nullptr);
    AddState<GameState>(game, nullptr);
    EXPECT_FALSE(menu->ActiveSelf());
    EXPECT_FALSE(game->ActiveSelf());

    machine->SetCurrentState(&menuState);
    engine.Step();
    EXPECT_TRUE(menu->ActiveSelf());
    machine->ChangeState<GameState>();
    engine.Step();
    EXPECT_FALSE(menu->ActiveSelf());
    EXPECT_TRUE(game->ActiveSelf());
}

TEST_F(CanvasStateTest, FadeShowsOnTopAndFadesInOverItsDuration) {
    MenuState& menuState = AddState<MenuState>(menu, &fade);
    EXPECT_FALSE(menu->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(*menu), 0);

    machine->SetCurrentState(&menuState);
    engine.Step();
    EXPECT_TRUE(menu->ActiveSelf());
    // The menu was created first, at index 0 of two, and must have moved to index 1 to be drawn
    // over the game screen.
    EXPECT_EQ(menu->GetTransform().GetSiblingIndex(), root->GetTransform().ChildCount() - 1);
    engine.RunFor(0.1);
    EXPECT_GT(Alpha(*menu), 0);
    EXPECT_LT(Alpha(*menu), 1);
    engine.RunFor(0.15);
    EXPECT_FLOAT_EQ(Alpha(*menu), 1);
}

TEST_F(CanvasStateTest, LeavingDuringTheEntryFadeFadesOutFromWhereItGotToThenHides) {
    MenuState& menuState = AddState<MenuState>(menu, &fade);
    AddState<GameState>(game, &fade);
    machine->SetCurrentState(&menuState);
    engine.RunFor(0.1);
    // The fade is caught midway, so the next check can tell a fade that continues from here from
    // one that restarts at full opacity.
    const float reached = Alpha(*menu);
    ASSERT_GT(reached, 0);
    ASSERT_LT(reached, 1);

    machine->ChangeState<GameState>();
    engine.Step();
    // One step later the alpha is below the value reached but not yet 0, and the screen stays
    // active until the fade ends.
    EXPECT_LT(Alpha(*menu), reached);
    EXPECT_GT(Alpha(*menu), 0);
    EXPECT_TRUE(menu->ActiveSelf());
    engine.RunFor(0.25);
    EXPECT_FLOAT_EQ(Alpha(*menu), 0);
    EXPECT_FALSE(menu->ActiveSelf());
    // The fade of the entered screen ran during the same time.
    EXPECT_FLOAT_EQ(Alpha(*game), 1);
}

TEST_F(CanvasStateTest, FadeOfAScreenWithoutGroupShowsAndHidesAtOnce) {
    SceneObject& plain = ui::CreateRect(root->GetTransform(), "Plain").GetSceneObject();
    MenuState& menuState = AddState<MenuState>(&plain, &fade);
    // Neither a missing screen nor its transition may trip the state.
    AddState<GameState>(nullptr, &fade);
    EXPECT_FALSE(plain.ActiveSelf());
    machine->SetCurrentState(&menuState);
    engine.Step();
    EXPECT_TRUE(plain.ActiveSelf());
    // A state without a screen does nothing on entry.
    machine->ChangeState<GameState>();
    engine.Step();
    EXPECT_FALSE(plain.ActiveSelf());
}

}  // namespace
