/*
 * Drives a popup through showing, hiding, interruption and its close button, and checks the exact
 * order of its callbacks. The popup's hooks and the event listeners append to one shared journal,
 * which the fixture empties before each test, so a single comparison covers both the order and the
 * absence of calls. Time moves only through the engine, so a test can stop in the middle of a
 * fade.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "ui/PopupController.h"

using namespace platform;

namespace {

// Global so that the hooks and the capture-free listeners can all write to it. It outlives each
// fixture, hence the clear in the constructor.
std::vector<std::string> journal;

// The class passes itself as the template argument, which gives this popup type an Instance of its
// own.
class ShopPopup : public PopupController<ShopPopup> {
protected:
    void OnWillShow() override { journal.push_back("will show"); }
    void OnDidShow() override { journal.push_back("did show"); }
    void OnWillHide() override { journal.push_back("will hide"); }
    void OnDidHide() override { journal.push_back("did hide"); }
};

class PopupTest : public ::testing::Test {
protected:
    PopupTest() {
        journal.clear();
        canvas = &ui::CreateCanvas(engine.GetScene(), "Canvas", {0, 0});
        popup = &MakePopup("Shop");
        popup->onShow.AddListener([] { journal.push_back("onShow"); });
        popup->onHide.AddListener([] { journal.push_back("onHide"); });
    }

    // Built the way a scene file builds it: settings in place before the popup wakes.
    ShopPopup& MakePopup(const std::string& name) {
        Scene::BuildScope build(engine.GetScene());
        Image& root = ui::CreateImage(canvas->GetTransform(), name, glm::vec4(1));
        CanvasGroup& group = root.GetSceneObject().AddComponent<CanvasGroup>();
        Button& close = ui::CreateButton(root.GetTransform(), "Close", "X", glm::vec4(1));
        ShopPopup& shop = root.GetSceneObject().AddComponent<ShopPopup>();
        shop.SetOverlay(&group);
        shop.SetCloseButton(&close);
        return shop;
    }
    CanvasGroup& Overlay() { return *popup->GetComponent<CanvasGroup>(); }
    void Seconds(double seconds) { engine.RunFor(seconds); }

    Engine engine;
    Canvas* canvas = nullptr;
    ShopPopup* popup = nullptr;
};

using Journal = std::vector<std::string>;

TEST_F(PopupTest, StartsHiddenAndIsTheOnlyOneOfItsType) {
    EXPECT_EQ(ShopPopup::Instance(), popup);
    EXPECT_FLOAT_EQ(Overlay().Alpha(), 0);
    EXPECT_FALSE(Overlay().BlocksRaycasts());

    ShopPopup& second = MakePopup("SecondShop");
    // Taken before the step because the duplicate is destroyed during it. The plain reference must
    // not be used afterwards, while the Ref can be tested and turns false.
    Ref<SceneObject> secondObject(second.GetSceneObject());
    engine.Step();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(ShopPopup::Instance(), popup);
    EXPECT_EQ(journal, Journal{});
}

TEST_F(PopupTest, AnimatedShowAndHideRunHooksAndEventsAroundTheFade) {
    popup->Show();
    EXPECT_EQ(journal, (Journal{"will show", "onShow"}));
    EXPECT_TRUE(Overlay().BlocksRaycasts());
    // The fade ends somewhere between 0.5 and 0.65 seconds: here it is unfinished, and 0.15
    // seconds later it is done and "did show" has been written.
    Seconds(0.5);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_GT(Overlay().Alpha(), 0.5f);
    EXPECT_LT(Overlay().Alpha(), 1.0f);
    Seconds(0.15);
    EXPECT_EQ(journal, (Journal{"will show", "onShow", "did show"}));
    EXPECT_FLOAT_EQ(Overlay().Alpha(), 1);

    journal.clear();
    popup->Hide();
    EXPECT_EQ(journal, Journal{"will hide"});
    Seconds(0.5);
    // Input stays blocked for the whole fade-out. The events are not symmetrical either: onShow
    // comes at the start of showing, onHide after the end of hiding.
    EXPECT_TRUE(Overlay().BlocksRaycasts());
    Seconds(0.15);
    EXPECT_EQ(journal, (Journal{"will hide", "did hide", "onHide"}));
    EXPECT_FALSE(Overlay().BlocksRaycasts());
    EXPECT_FLOAT_EQ(Overlay().Alpha(), 0);
}

TEST_F(PopupTest, InstantTogglesSetTheEndStateWithoutHooksOrEvents) {
    popup->Show(true);
    EXPECT_FLOAT_EQ(Overlay().Alpha(), 1);
    EXPECT_TRUE(Overlay().BlocksRaycasts());
    popup->Hide(true);
    EXPECT_FLOAT_EQ(Overlay().Alpha(), 0);
    EXPECT_FALSE(Overlay().BlocksRaycasts());
    // Leaves time for a delayed hook or event to reach the journal, which must still be empty.
    Seconds(1);
    EXPECT_EQ(journal, Journal{});
}

TEST_F(PopupTest, ShowDuringAHideEndsShownAndBlockingInput) {
    popup->Show(true);
    popup->Hide();
    // Stops partway through the fade-out. Showing again abandons the hide, so neither "did hide"
    // nor "onHide" may appear in the journal.
    Seconds(0.3);
    popup->Show();
    Seconds(1);
    EXPECT_FLOAT_EQ(Overlay().Alpha(), 1);
    EXPECT_TRUE(Overlay().BlocksRaycasts());
    EXPECT_EQ(journal, (Journal{"will hide", "will show", "onShow", "did show"}));
}

TEST_F(PopupTest, CloseButtonHidesWhileThePopupIsEnabled) {
    popup->Show(true);
    Button& close = *popup->GetTransform().Find("Close")->Owner().GetComponent<Button>();
    // A disabled popup must ignore its button, and enabling it again must restore the link. The
    // instant show above wrote nothing, so the journal is still empty here.
    popup->SetEnabled(false);
    close.Click();
    EXPECT_EQ(journal, Journal{});
    popup->SetEnabled(true);
    close.Click();
    // The click starts an animated hide. No time passes afterwards, so only the first hook has
    // run.
    EXPECT_EQ(journal, Journal{"will hide"});
}

}  // namespace
