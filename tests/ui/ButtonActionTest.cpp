/*
 * Clicks a button that carries a counting action and checks that the action runs while it is
 * enabled and rests while it is disabled.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "ui/ButtonAction.h"

using namespace platform;

namespace {

struct CountingAction : ButtonAction {
    int runs = 0;
    void Execute() override { ++runs; }
};

TEST(ButtonActionTest, RunsOnClicksOfTheButtonOnItsObjectWhileEnabled) {
    Engine engine;
    Canvas& canvas = ui::CreateCanvas(engine.GetScene(), "Canvas", {0, 0});
    Button& button = ui::CreateButton(canvas.GetTransform(), "Buy", "Buy", glm::vec4(1));
    CountingAction& action = button.GetSceneObject().AddComponent<CountingAction>();
    // Nobody assigned the button: the action found it on its own object.
    EXPECT_EQ(action.button.Get(), &button);

    button.Click();
    EXPECT_EQ(action.runs, 1);
    action.SetEnabled(false);
    button.Click();
    EXPECT_EQ(action.runs, 1);
    action.SetEnabled(true);
    button.Click();
    EXPECT_EQ(action.runs, 2);
    // Enabling again must not add a second listener, which would run the action twice per click.
    EXPECT_EQ(button.OnClick().ListenerCount(), 1u);
}

}  // namespace
