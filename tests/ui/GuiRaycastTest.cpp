/*
 * Asks whether a screen point lies over UI on chosen layers, using two overlapping images on
 * different canvases and layers. The lookup depends on an event system in the scene: without one a
 * call logs a message and answers no, and one added afterwards is found. Screen and layer settings
 * are global, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Layers.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiFactory.h"
#include "support/QuietLog.h"
#include "support/TempDataFolder.h"
#include "ui/GuiRaycast.h"

using namespace platform;

namespace {

// A layer index, turned into a mask by shifting: 1 << 8 is 256.
constexpr int kWorldLabels = 8;

// A joystick pad (0..300) on the UI layer and, over its corner on a front canvas, a label (250..350) on
// another layer.
class GuiRaycastTest : public ::testing::Test {
protected:
    GuiRaycastTest() {
        Screen::Reset();
        Layers::Reset();
        Scene& scene = engine.GetScene();
        scene.CreateObject("EventSystem").AddComponent<UiEventSystem>();
        Canvas& back = ui::CreateCanvas(scene, "Back", {0, 0}, 0);
        Image& pad = ui::CreateImage(back.GetTransform(), "Pad", glm::vec4(1), {0, 0}, {0, 0}, {300, 300});
        pad.GetSceneObject().SetLayer(ui_);
        // Sorting order 1 puts this canvas over the pad's, so between 250 and 300 the label is the
        // topmost hit.
        Canvas& front = ui::CreateCanvas(scene, "Front", {0, 0}, 1);
        Image& tag =
            ui::CreateImage(front.GetTransform(), "Tag", glm::vec4(1), {0, 0}, {250, 250}, {100, 100});
        tag.GetSceneObject().SetLayer(kWorldLabels);
    }
    ~GuiRaycastTest() override {
        Screen::Reset();
        Layers::Reset();
    }

    Engine engine;
    const int ui_ = Layers::NameToLayer("UI");
};

TEST_F(GuiRaycastTest, PointOverGuiCountsOnlyHitsOnTheMaskedLayers) {
    // The points pick the overlap: 150 lies on the pad alone, 275 on both images, 325 on the label
    // alone. At 275 the UI mask must still match, so hits below the topmost one count too.
    const int uiMask = Layers::GetMask("UI");
    struct Case {
        const char* name;
        glm::vec2 point;
        int mask;
        bool over;
    };
    const Case cases[] = {
        {"over the pad", {150, 150}, uiMask, true},
        {"pad under a label of another layer", {275, 275}, uiMask, true},
        {"the label on top, its own layer asked for", {275, 275}, 1 << kWorldLabels, true},
        {"the label's own part, UI asked for", {325, 325}, uiMask, false},
        {"over the pad, layer not in the mask", {150, 150}, 1 << kWorldLabels, false},
        {"empty screen", {1000, 600}, uiMask | (1 << kWorldLabels), false},
        {"nothing asked for", {150, 150}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GuiRaycast::PointOverGui(c.point, c.mask), c.over);
    }
}

TEST_F(GuiRaycastTest, WithoutAnEventSystemEveryCallLogsAndFindsNothing) {
    // Declared outside the block, so the folder is still there when the log is read.
    const TempDataFolder folder;
    {
        // Ends with the block, which detaches the log file before its contents are compared.
        const QuietLog quiet(folder.Path() / "log.txt");
        engine.GetScene().Destroy(*engine.GetScene().Find("EventSystem"));
        // Lets the destruction take effect before the lookup.
        engine.Step();
        EXPECT_FALSE(GuiRaycast::PointOverGui({150, 150}, Layers::GetMask("UI")));
        EXPECT_FALSE(GuiRaycast::PointOverGui({150, 150}, Layers::GetMask("UI")));
    }
    const std::string line =
        "Failed to RaycastGui because your scene doesn't have an event system! To add one, go to: "
        "GameObject/UI/Event System\n";
    // Two calls, two lines: the message is not limited to the first failure.
    EXPECT_EQ(folder.Read("log.txt"), line + line);
}

TEST_F(GuiRaycastTest, AnEventSystemAddedLaterIsPickedUp) {
    engine.GetScene().Destroy(*engine.GetScene().Find("EventSystem"));
    engine.Step();
    {
        // The failing call logs, which would clutter the test output.
        const QuietLog quiet;
        EXPECT_FALSE(GuiRaycast::PointOverGui({150, 150}, Layers::GetMask("UI")));
    }
    engine.GetScene().CreateObject("Replacement").AddComponent<UiEventSystem>();
    // No step in between: the earlier failure must not be remembered.
    EXPECT_TRUE(GuiRaycast::PointOverGui({150, 150}, Layers::GetMask("UI")));
}

}  // namespace
