#include <gtest/gtest.h>

#include "foundation/GameManager.h"
#include "foundation/PlayerAvatar.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "ui/WorldLabel.h"

using namespace platform;

namespace {

struct StandInAvatar : PlayerAvatar {
    void ActivateAvatar(bool) override {}
};

// A camera at the origin looking along +Z over a 1280 x 720 screen, the top bar of the main overlay
// (100 pixels high) as a blocker, and a price-sized billboard label 20 m ahead that the cases move.
struct LabelStage {
    Engine engine;
    RectTransform* bar = nullptr;
    SceneObject* anchor = nullptr;
    Canvas* label = nullptr;
    WorldLabel* world = nullptr;

    LabelStage() {
        Scene& scene = engine.GetScene();
        scene.CreateObject("Camera").AddComponent<Camera>();
        Canvas& screen = ui::CreateCanvas(scene, "Screen");
        bar = &ui::CreateRect(screen.GetTransform(), "Top", {0, 1}, {0, -24}, {0, 150});
        bar->SetAnchors({0, 1}, {1, 1});
        bar->SetPivot({0.5f, 1});
        bar->GetSceneObject().AddComponent<WorldLabelBlocker>();
        anchor = &scene.CreateObject("PaySpot");
        label = &ui::CreateWorldCanvas(scene, "Price", {260, 100}, 0.01f, &anchor->GetTransform());
        label->SetBillboard(true);
        world = &label->GetSceneObject().AddComponent<WorldLabel>();
        world->fadeSeconds = 0;
    }
    // Moves what the label hangs over (a pay spot); the label may slide from there while it is drawn.
    float AlphaAt(glm::vec3 position) {
        anchor->GetTransform().SetPosition(position);
        engine.Step();
        return label->GetComponent<CanvasGroup>()->Alpha();
    }
};

TEST(WorldLabel, ShowsWholeOnScreenAndClearOfTheBlockersSlidingInFromTheSides) {
    ASSERT_EQ(Screen::Size(), glm::vec2(1280, 720));
    LabelStage stage;
    struct Case {
        const char* name;
        glm::vec3 position;
        float alpha;
        bool slides;
    };
    // About 31 pixels a metre at 20 m; the label is 81 x 31 pixels there, the bar's lower edge 604
    // pixels up.
    const Case cases[] = {
        {"mid-screen", {0, 0, 20}, 1, false},
        {"under the top bar", {0, 9.3f, 20}, 0, false},
        {"just below the top bar", {0, 6.9f, 20}, 1, false},
        {"brushing the bar's edge", {0, 7.45f, 20}, 1, false},
        {"half out at the left edge", {-19.9f, 0, 20}, 1, true},
        {"half out at the right edge", {19.9f, 0, 20}, 1, true},
        {"half out at the bottom", {0, -11.3f, 20}, 1, true},
        {"centre past the left edge", {-21, 0, 20}, 0, false},
        {"behind the camera", {0, 0, -20}, 0, false},
    };
    const Camera& camera = *Camera::Main();
    for (const Case& c : cases) {
        EXPECT_EQ(stage.AlphaAt(c.position), c.alpha) << c.name;
        const glm::vec3 drawnAt = stage.label->GetTransform().Position();
        EXPECT_EQ(glm::distance(drawnAt, c.position) > 0.1f, c.slides) << c.name;
        RectTransform::Rect bounds;
        if (c.alpha == 1 && stage.world->ScreenBounds(camera, bounds)) {
            EXPECT_GE(bounds.min.x, 0) << c.name;
            EXPECT_GE(bounds.min.y, 0) << c.name;
            EXPECT_LE(bounds.Max().x, 1280) << c.name;
        }
    }

    stage.bar->GetSceneObject().SetActive(false);
    EXPECT_EQ(stage.AlphaAt({0, 9.3f, 20}), 1) << "a hidden bar blocks nothing";
}

TEST(WorldLabel, FadesOverItsSecondsInRealTime) {
    LabelStage stage;
    stage.world->fadeSeconds = 0.15f;
    stage.AlphaAt({0, 0, 20});
    stage.engine.RunFor(0.2);
    ASSERT_EQ(stage.label->GetComponent<CanvasGroup>()->Alpha(), 1);

    const float first = stage.AlphaAt({0, 9.3f, 20});
    EXPECT_GT(first, 0.5f);
    EXPECT_LT(first, 1.0f);
    stage.engine.RunFor(0.2);
    EXPECT_EQ(stage.label->GetComponent<CanvasGroup>()->Alpha(), 0);
}

}  // namespace

// A price badge in front of the player's character gives way to it, and comes back once the player
// steps aside.
TEST(WorldLabel, GivesWayToThePlayersBody) {
    LabelStage stage;
    Scene& scene = stage.engine.GetScene();
    SceneObject& body = scene.CreateObject("Player");
    body.AddComponent<StandInAvatar>();
    auto& game = scene.CreateObject("Game").AddComponent<GameManager>();
    game.persistent = false;
    body.GetTransform().SetPosition({0, -1, 22});  // the character stands just behind the badge
    EXPECT_EQ(stage.AlphaAt({0, 0, 20}), 0) << "over the body";
    body.GetTransform().SetPosition({6, -1, 22});
    EXPECT_EQ(stage.AlphaAt({0, 0, 20}), 1) << "the player stepped aside";
}
