/*
 * Feeds screen points and press or release flags to a UiEventSystem and checks which rectangles
 * are hit and how buttons, sliders and canvas groups respond. The fixture lays out overlapping
 * images on two canvases, and its tests share those coordinates: panel 0 to 600 by 0 to 400, badge
 * 100 to 300 and popup 250 to 350 both ways, with y counted upwards. Process is called once per
 * simulated frame, so a click takes a press call followed by a release call. Screen is state
 * shared between tests and is reset around them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiBatch.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiFactory.h"

using namespace platform;

namespace {

// A 1280x720 screen with two canvases: a back one with a panel and a badge on it, and a front one
// (higher sorting order) with a popup over the badge's corner.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        Screen::Reset();
        events = &engine.GetScene().CreateObject("EventSystem").AddComponent<UiEventSystem>();
        Canvas& back = ui::CreateCanvas(engine.GetScene(), "Back", {0, 0}, 0);
        panel = &ui::CreateImage(back.GetTransform(), "Panel", glm::vec4(1), {0, 0}, {0, 0}, {600, 400});
        badge =
            &ui::CreateImage(panel->GetTransform(), "Badge", glm::vec4(1), {0, 0}, {100, 100}, {200, 200});
        // The other images report layer 5, so a different one here shows that a hit carries the
        // layer of its own object.
        badge->GetSceneObject().SetLayer(8);
        Canvas& front = ui::CreateCanvas(engine.GetScene(), "Front", {0, 0}, 1);
        popup = &ui::CreateImage(front.GetTransform(), "Popup", glm::vec4(1), {0, 0}, {250, 250}, {100, 100});
    }
    ~UiFixture() override { Screen::Reset(); }

    // Keeps the order in which the raycast returns its hits, so comparing the names also checks
    // what lies on top.
    std::vector<std::string> HitNames(glm::vec2 point) {
        std::vector<UiRaycastResult> hits;
        events->RaycastAll(point, hits);
        std::vector<std::string> names;
        for (const UiRaycastResult& hit : hits)
            names.push_back(hit.object->Name() + "@" + std::to_string(hit.layer));
        return names;
    }

    // Owns the scene that the pointers below refer into.
    Engine engine;
    UiEventSystem* events = nullptr;
    Image* panel = nullptr;
    Image* badge = nullptr;
    Image* popup = nullptr;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(UiFixture, RaycastListsHitsTopmostFirstWithTheirLayers) {
    EXPECT_EQ(HitNames({275, 275}), (Names{"Popup@5", "Badge@8", "Panel@5"}));
    // Inside the badge, which starts at 100, but short of the popup, which starts at 250.
    EXPECT_EQ(HitNames({150, 150}), (Names{"Badge@8", "Panel@5"}));
    EXPECT_EQ(HitNames({50, 350}), (Names{"Panel@5"}));
    EXPECT_EQ(HitNames({900, 600}), Names{});

    // The badge is still drawn, but the pointer now passes through it to the panel behind.
    badge->SetRaycastTarget(false);
    EXPECT_EQ(HitNames({150, 150}), (Names{"Panel@5"}));
    badge->SetRaycastTarget(true);
    // A group that lets pointers through hides its whole subtree; so does deactivation.
    panel->GetSceneObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    // The popup stays because it hangs under the other canvas, outside the panel's group.
    EXPECT_EQ(HitNames({275, 275}), (Names{"Popup@5"}));
    popup->GetSceneObject().SetActive(false);
    EXPECT_EQ(HitNames({275, 275}), Names{});
    EXPECT_EQ(UiEventSystem::Current(), events);
}

// One walk answers for many points as asking each point would.
TEST_F(UiFixture, FirstPointOffTheInterfaceAgreesWithAskingPointByPoint) {
    // The first three points and the last lie on the interface; {900, 600} at index 3 is the one
    // outside.
    const std::vector<glm::vec2> points = {{275, 275}, {150, 150}, {50, 350}, {900, 600}, {10, 10}};
    // The plain way to the same answer, used as the reference: the index of the first uncovered
    // point, or nothing if there is none.
    auto firstFreeAskedOneByOne = [&]() -> std::optional<size_t> {
        for (size_t i = 0; i < points.size(); ++i) {
            if (!events->IsPointerOverUi(points[i]))
                return i;
        }
        return std::nullopt;
    };
    EXPECT_EQ(events->FirstPointOffUi(points), std::optional<size_t>(3));
    // Just the three covered points, so there is no index to return. An empty list below gives the
    // same answer.
    EXPECT_EQ(events->FirstPointOffUi(std::vector<glm::vec2>(points.begin(), points.begin() + 3)),
              std::nullopt);
    EXPECT_EQ(events->FirstPointOffUi({}), std::nullopt);
    // A scaled canvas, and a panel that lets pointers through: both ways still agree.
    engine.GetScene().Find("Front")->GetComponent<Canvas>()->SetConstantScaleFactor(2.0f);
    // Doubling the front canvas moves the popup to 500 to 700 both ways. {900, 600} still lies
    // outside it, and the panel covers the points before.
    EXPECT_EQ(events->FirstPointOffUi(points), firstFreeAskedOneByOne());
    panel->GetSceneObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    EXPECT_EQ(events->FirstPointOffUi(points), firstFreeAskedOneByOne());
    // The popup covers (500, 500) to (700, 700) on screen now.
    EXPECT_EQ(events->FirstPointOffUi(points), std::optional<size_t>(0));
}

TEST_F(UiFixture, ButtonClicksWhenPressAndReleaseLandOnIt) {
    Button& button = badge->GetSceneObject().AddComponent<Button>();
    int clicks = 0, refusals = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    button.OnRefused().AddListener([&] { ++refusals; });
    // Sits on the panel, the badge's parent, so the last case can disable the button from above
    // without touching the button itself.
    CanvasGroup& group = panel->GetSceneObject().AddComponent<CanvasGroup>();
    struct Case {
        const char* name;
        glm::vec2 press, release;
        bool interactable, groupInteractable;
        bool pressed;
        int clicks, refusals;
    };
    // A click needs both press and release on the button. A refusal needs the same two on a button
    // that is disabled by itself or by its group, so releasing elsewhere counts as neither. At
    // {275, 275} the badge is there too, but the popup on top takes the press.
    const Case cases[] = {
        {"press and release inside", {150, 150}, {160, 170}, true, true, true, 1, 0},
        {"released outside", {150, 150}, {500, 500}, true, true, true, 0, 0},
        {"pressed outside, released inside", {500, 300}, {150, 150}, true, true, false, 0, 0},
        {"covered by the popup", {275, 275}, {275, 275}, true, true, false, 0, 0},
        {"not interactable", {150, 150}, {150, 150}, false, true, false, 0, 1},
        {"not interactable, released outside", {150, 150}, {500, 500}, false, true, false, 0, 0},
        {"group not interactable", {150, 150}, {150, 150}, true, false, false, 0, 1},
    };
    for (const Case& c : cases) {
        clicks = refusals = 0;
        // One button and one group serve all cases, so both flags are set anew each time.
        button.SetInteractable(c.interactable);
        group.SetInteractable(c.groupInteractable);
        events->Process(c.press, true, false);
        EXPECT_EQ(button.IsPressed(), c.pressed) << c.name;
        // The release also clears the pressed state, without which the next case would start with
        // the button held.
        events->Process(c.release, false, true);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_EQ(refusals, c.refusals) << c.name;
        EXPECT_FALSE(button.IsPressed()) << c.name;
    }
}

TEST_F(UiFixture, SliderClampsFillsAndFollowsTheDraggedPointer) {
    Slider& slider = ui::CreateSlider(panel->GetTransform(), "Bar", glm::vec4(0.2f), glm::vec4(1), {0, 1},
                                      {0, 0}, {400, 40});  // spans x 0..400 at the top of the panel
    std::vector<float> changes;
    slider.OnValueChanged().AddListener([&](float value) { changes.push_back(value); });
    slider.SetRange(0, 10);
    // Clamped to the upper end, 10. Setting 10 again below changes nothing, so the listener has
    // heard a single change.
    slider.SetValue(25);
    EXPECT_EQ(slider.Value(), 10);
    slider.SetValue(10);
    EXPECT_EQ(changes, std::vector<float>{10});
    slider.SetWholeNumbers(true);
    slider.SetValue(2.6f);
    EXPECT_EQ(slider.Value(), 3);
    // 2.6 was rounded to 3, and 3 of 10 puts the right edge of the fill at 0.3.
    EXPECT_FLOAT_EQ(slider.FillRect()->AnchorMax().x, 0.3f);

    // The bar is 40 high at the top of a panel 400 high, so y = 380 runs through its middle.
    events->Process({100, 380}, true, false);
    EXPECT_EQ(slider.Value(), 3);  // 100 of 400 rounds to 2.5 -> 3
    // Neither flag is set: the pointer moves while still held. 300 of 400 gives 7.5, which rounds
    // to 8.
    events->Process({300, 380}, false, false);
    EXPECT_EQ(slider.Value(), 8);
    events->Process({300, 380}, false, true);
    // Would pull the value down to 0 if the slider still followed the pointer.
    events->Process({0, 380}, false, false);
    EXPECT_EQ(slider.Value(), 8) << "no drag after release";
}

TEST_F(UiFixture, GroupOpacityAndButtonTintReachTheDrawnQuads) {
    panel->GetSceneObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    badge->SetColor({1, 1, 1, 0.8f});
    badge->GetSceneObject().AddComponent<Button>().SetInteractable(false);
    std::vector<Canvas*> canvases;
    CollectCanvases(engine.GetScene(), canvases);
    // The canvases come in sorting order, the back one first, which is also the order to draw them
    // in.
    ASSERT_EQ(canvases.size(), 2u);
    EXPECT_EQ(canvases[1]->GetSceneObject().Name(), "Front");
    std::vector<UiQuad> quads;
    CollectCanvasQuads(*canvases[0], quads);
    // The panel and the badge on it, parent first; the popup belongs to the other canvas.
    ASSERT_EQ(quads.size(), 2u);
    // The panel's own alpha is 1, so this is the group's 0.5 alone.
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.5f);
    // Its own alpha, the group's, and the faded tint of a button that cannot be pressed.
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.8f * 0.5f * 0.5f);
}

// The raycast keeps each rectangle's placement for its children instead of working it out up to the
// canvas again; on a tree with stretched, rotated and scaled rectangles, one holder without a rectangle
// and a scaled canvas, its hits must be exactly the rectangles that say they contain the point.
TEST(UiRaycast, HitsTheRectanglesThatContainThePointThroughRotatedScaledAndStretchedParents) {
    // Set before the engine and canvas exist, with a different size from the canvas's 800 by 600.
    Screen::Set(1000, 800);
    Engine engine;
    Scene& scene = engine.GetScene();
    UiEventSystem& events = scene.CreateObject("EventSystem").AddComponent<UiEventSystem>();
    Canvas& canvas = ui::CreateCanvas(scene, "Canvas", {800, 600});
    Image& frame =
        ui::CreateImage(canvas.GetTransform(), "Frame", glm::vec4(1), {0.5f, 0.5f}, {40, -20}, {500, 400});
    frame.GetTransform().SetLocalEulerAngles({0, 0, 30});
    Image& strip = ui::CreateImage(frame.GetTransform(), "Strip", glm::vec4(1));
    // Anchors that lie apart tie the strip to the width of the frame and to the part between 0.6
    // and 0.9 of its height, so its size follows from its parent.
    strip.GetComponent<RectTransform>()->SetAnchors({0, 0.6f}, {1, 0.9f});
    strip.GetComponent<RectTransform>()->SetSizeDelta({-20, 0});
    strip.GetTransform().SetLocalScale({1.5f, 0.5f, 1});
    Image& tip = ui::CreateImage(strip.GetTransform(), "Tip", glm::vec4(1), {1, 1}, {-10, -10}, {60, 60});
    tip.GetTransform().SetLocalEulerAngles({0, 0, -45});
    // A bare object between two rectangles: the placement handed down from the frame has to get
    // past it to reach the image below.
    SceneObject& holder = scene.CreateObject("Holder", &frame.GetTransform());
    Image& loose =
        ui::CreateImage(holder.GetTransform(), "Loose", glm::vec4(1), {0.5f, 0.5f}, {0, 0}, {120, 80});

    const std::vector<const Image*> images{&frame, &strip, &tip, &loose};
    // Counts hits per image over the whole grid. Without it, a rectangle that no point touches
    // would pass with two empty lists.
    std::map<std::string, int> hits;
    // Steps of 25 from edge to edge, both ends included, give 41 by 33 points.
    for (int x = 0; x <= 1000; x += 25) {
        for (int y = 0; y <= 800; y += 25) {
            const glm::vec2 point(x, y);
            std::vector<UiRaycastResult> found;
            events.RaycastAll(point, found);
            std::vector<std::string> expected, got;
            for (const Image* image : images) {
                // Each rectangle is asked on its own here, independently of the walk the raycast
                // makes through the tree.
                if (image->GetComponent<RectTransform>()->ContainsScreenPoint(point))
                    expected.push_back(image->GetSceneObject().Name());
            }
            for (const UiRaycastResult& hit : found) {
                got.push_back(hit.object->Name());
                ++hits[hit.object->Name()];
            }
            // Sorted because only the set of names is compared; the order from top to bottom is
            // checked in the fixture's raycast test.
            std::sort(expected.begin(), expected.end());
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, expected) << "at " << x << ", " << y;
        }
    }
    for (const Image* image : images)
        EXPECT_GT(hits[image->GetSceneObject().Name()], 0)
            << "the grid must land on " << image->GetSceneObject().Name();
    // This test does not use the fixture, so it has to put the shared screen size back itself.
    Screen::Reset();
}
