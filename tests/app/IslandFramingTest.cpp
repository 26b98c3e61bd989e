#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/HudBand.h"
#include "land/UnlockableController.h"
#include "onboarding/OnboardingAction.h"
#include "onboarding/OnboardingManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Transform.h"
#include "support/TempDataFolder.h"
#include "support/app/IslandLaunch.h"

namespace {

struct Case {
    int step;
    // Where the player stands, from the step's target; none leaves it where the game puts it.
    std::optional<glm::vec3> playerFromTarget;
};

// The tutorial's start as the game opens it, then steps whose target the player walks up to from where
// the step before left it: the target shows on screen, clear of the HUD's band, on a landscape and on a
// portrait screen alike.
TEST(IslandFraming, EachStepsTargetShowsBelowTheHudOnLandscapeAndPortrait) {
    const std::vector<Case> cases = {
        {0, std::nullopt},
        {1, glm::vec3(6, 0, -3)},   // the first station's pen, coming in from the lab's east door
        {3, glm::vec3(-4, 0, 4)},   // the cashier, coming from the station
        {6, glm::vec3(-6, 0, 0)},   // the first pay spot, coming from the lab
        {8, glm::vec3(-5, 0, -2)},  // the upgrade pad, coming from the cashier
    };
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1080, 1920)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << size.x << "x" << size.y << ", step " << c.step);
            platform::Screen::Set(size.x, size.y);
            TempDataFolder folder;
            if (c.step > 0)
                islandtest::WriteSaveAtTutorialStep(folder.Path(), c.step);
            islandtest::IslandLaunch launch(folder.Path());
            const OnboardingManager* tutorial = OnboardingManager::Instance();
            ASSERT_NE(tutorial, nullptr);
            launch.engine.StepFrames(2);
            OnboardingAction* action = tutorial->CurrentAction();
            ASSERT_NE(action, nullptr);
            platform::Transform* target = action->Target();
            ASSERT_NE(target, nullptr);
            if (c.playerFromTarget) {
                platform::SceneObject* player = launch.Scene().Find("Player");
                glm::vec3 at = target->Position() + *c.playerFromTarget;
                at.y = player->GetTransform().Position().y;
                player->GetTransform().SetPosition(at);
            }
            // Time for the rig to catch up and for the view to be the one for where the player stands.
            launch.engine.RunFor(2.0);
            const platform::Camera* view = platform::Camera::Main();
            ASSERT_NE(view, nullptr);
            const glm::vec3 seen = view->WorldToScreenPoint(target->Position() + action->TargetOffset());
            EXPECT_GT(seen.z, 0);
            EXPECT_GT(seen.x, 0);
            EXPECT_LT(seen.x, size.x);
            EXPECT_GT(seen.y, 0);
            EXPECT_GT(HudBand::Height(), 0) << "the HUD's band is measured";
            EXPECT_FALSE(HudBand::Covers(seen))
                << "at " << seen.x << ", " << seen.y << " under a band of " << HudBand::Height();
        }
    }
    platform::Screen::Reset();
}

// The first merge's cutaway at each station shows its pens, the display the egg hops to and the pad,
// all below the HUD, on a landscape and on a portrait screen.
TEST(IslandFraming, EachStationsCutawayShowsItsPensAndDisplayBelowTheHud) {
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1080, 1920)}) {
        platform::Screen::Set(size.x, size.y);
        TempDataFolder folder;
        islandtest::IslandLaunch launch(folder.Path());
        for (const char* station : {"Lab/Station1", "Lab/Station4", "Lab/SpecialStation"}) {
            SCOPED_TRACE(testing::Message() << size.x << "x" << size.y << ", " << station);
            // Bought, as a player would have it by the time of its first merge.
            launch.Scene().Find(station)->GetComponent<UnlockableController>()->Unlock();
            const std::string root = std::string(station) + "/Station/";
            platform::SceneObject* cut = launch.Scene().Find(root + "MergeCam");
            ASSERT_NE(cut, nullptr);
            cut->SetActive(true);
            launch.engine.RunFor(3.1);
            const platform::Camera* view = platform::Camera::Main();
            ASSERT_EQ(view, cut->GetComponent<platform::Camera>());
            for (const char* part : {"Display", "Enclosure A", "Enclosure B", "Delivery"}) {
                const glm::vec3 seen =
                    view->WorldToScreenPoint(launch.Scene().Find(root + part)->GetTransform().Position());
                EXPECT_TRUE(seen.z > 0 && seen.x > 0 && seen.x < size.x && seen.y > 0) << part;
                EXPECT_FALSE(HudBand::Covers(seen)) << part << " at " << seen.x << ", " << seen.y;
            }
            cut->SetActive(false);
        }
    }
    platform::Screen::Reset();
}

}  // namespace
