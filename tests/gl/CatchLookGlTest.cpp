/*
 * Renders the real island scene in a window and checks the catching visuals, partly by measuring
 * pixels and partly by reading component state. The stage opens the window, starts the engine with
 * graphics and loads the scene; the test then clears the creatures away, shoots a picture, places
 * two creatures and shoots again. Brightness is compared between points or between the two
 * pictures, never with a fixed value. The pictures are also written to disk for a person to look
 * at.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "GameScenes.h"
#include "IslandScene.h"
#include "creatures/CreatureData.h"
#include "creatures/CreatureStateController.h"
#include "creatures/CreatureUIController.h"
#include "creatures/FieldOfView.h"
#include "foundation/GameManager.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Slider.h"
#include "platform/window/Window.h"
#include "support/TempDataFolder.h"

using namespace platform;

namespace {

// Shared by the window, the screen and the projection in BrightnessAt, which must agree or the
// sampled pixels would not lie at the world point.
constexpr glm::ivec2 kCatchShotSize{1280, 720};

std::filesystem::path CatchShotFolder() {
    const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

// Average brightness of a small square of the picture around a world point.
float BrightnessAt(const PixelImage& image, glm::vec3 world) {
    // The point must project at least four pixels inside the picture, since the square around it
    // is read without a bounds check here. It holds 9 by 9, so 81 pixels, and the result runs from
    // 0 to 255.
    const glm::vec3 screen = Camera::Main()->WorldToScreenPoint(world, glm::vec2(kCatchShotSize));
    float sum = 0;
    int count = 0;
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const glm::u8vec4 pixel =
                image.At(static_cast<int>(screen.x) + dx, static_cast<int>(screen.y) + dy);
            sum += (pixel.r + pixel.g + pixel.b) / 3.0f;
            ++count;
        }
    }
    return sum / static_cast<float>(count);
}

// The island in a window with the player outdoors facing east and every creature held far off, so the
// shots show only what a test puts in front of the player.
struct CatchLookStage {
    TempDataFolder folder;
    Window window;
    // Optional, so that the constructor can create storage and engine after the window is open and
    // the destructor can end the engine before closing it.
    std::optional<Storage> storage;
    std::optional<Engine> engine;
    RenderService* render = nullptr;
    FieldOfView* sight = nullptr;
    glm::vec3 player{3, 0, 19};

    CatchLookStage() {
        // GoogleTest's ASSERT macros cannot be used in a constructor, so a failure here is
        // recorded and the set-up goes on.
        EXPECT_EQ(window.Open({"catch look test", kCatchShotSize.x, kCatchShotSize.y, true, false, false}),
                  WindowStatus::Ok)
            << window.Error();
        Screen::Set(kCatchShotSize.x, kCatchShotSize.y);
        storage.emplace(folder.Path());
        engine.emplace(Engine::Settings{.headless = false});
        render = &engine->AddService<RenderService>(engine->GetScene());
        render->AttachGraphics(window.FramebufferSize(), 1.0f);
        // Registered before the load, because the scene file's components are created through
        // these registrations.
        app::RegisterComponents();
        const LoadResult loaded =
            SceneLoader::Of(*engine).LoadScene(app::AssetsFolder() / "scenes" / app::IslandScene::kFileName);
        EXPECT_TRUE(loaded.ok) << loaded.error;
        engine->StepFrames(10);
        // May be null if the scene holds no such component, which the test checks before using it.
        sight = engine->GetScene().FindObjectOfType<FieldOfView>();
    }
    // Graphics are released while the window still exists, and render belongs to the engine, so it
    // is not used after the reset. Screen and Layers are global and are put back for the tests
    // that follow.
    ~CatchLookStage() {
        render->DetachGraphics();
        engine->Quit();
        engine.reset();
        window.Close();
        Screen::Reset();
        Layers::Reset();
    }

    void HoldEveryCreatureFarOff() {
        std::vector<CreatureStateController*> creatures;
        engine->GetScene().FindObjectsOfType(creatures);
        for (CreatureStateController* creature : creatures) {
            // The agent goes off first, otherwise it could walk the creature away again. The spot
            // is about 19.7 units from the player.
            creature->GetComponent<NavAgent>()->SetEnabled(false);
            creature->GetTransform().SetPosition({11, 0, 1});
        }
    }

    CreatureStateController& Place(const std::string& id, glm::vec3 at) {
        const IdleFramework::CreatureData* data = nullptr;
        // Entries of other kinds fail the cast and are skipped. The id must belong to a known
        // species, as its template is used right after.
        for (auto* entry : GameManager::Instance()->CreatureDatas()) {
            if (auto* species = dynamic_cast<IdleFramework::CreatureData*>(entry);
                species && species->ID() == id)
                data = species;
        }
        EXPECT_NE(data, nullptr) << id;
        SceneObject& body =
            engine->GetScene().Instantiate(*data->CreatureTemplate(), at, glm::quat(1, 0, 0, 0));
        // Two frames let the new creature start up with its agent on. The agent is then stopped
        // and the position set again, which undoes any step taken meanwhile.
        engine->StepFrames(2);
        body.GetComponent<NavAgent>()->SetEnabled(false);
        body.GetTransform().SetPosition(at);
        return *body.GetComponent<CreatureStateController>();
    }

    // Stands the player facing east for a while, then shoots.
    PixelImage Shoot(const std::string& name, int frames) {
        SceneObject& body = *engine->GetScene().Find("Player/Body");
        for (int frame = 0; frame < frames; ++frame) {
            // Repeated before each step, so nothing that moves or turns the player during a frame
            // adds up. The turn of 90 degrees about y takes +z to +x, which is east.
            engine->GetScene().Find("Player")->GetTransform().SetPosition(player);
            body.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
            engine->Step();
        }
        // Read straight after the last step, while the framebuffer still holds that frame.
        PixelImage image = ReadFramebuffer(window.FramebufferSize());
        std::string error;
        EXPECT_TRUE(WritePng(CatchShotFolder() / (name + ".png"), image, error)) << error;
        return image;
    }
};

}  // namespace

// Outdoors with nothing in sight the cone shows faintly on the grass; with a beetle and a bat in front it
// is bright, the beetle's capture bar fills and the bat, too high for hunting level 1, shows its lock.
TEST(CatchLookGl, TheFaintConeTheCaptureBarAndTheLockBadgeShow) {
    CatchLookStage stage;
    ASSERT_NE(stage.sight, nullptr);
    stage.HoldEveryCreatureFarOff();
    const PixelImage faint = stage.Shoot("catch_faint_cone", 30);
    EXPECT_EQ(stage.sight->CurrentLook(), FieldOfView::Look::Faint);
    const glm::vec3 ahead = stage.player + glm::vec3(3, 0.1f, 0);
    // Beside the cone, on the same grass.
    const glm::vec3 beside = stage.player + glm::vec3(3, 0.1f, -4.5f);
    // Both points lie 3 units east at the same height, so the cone is the main difference. The
    // margin of 4, out of 255, keeps tiny variations from passing as light.
    EXPECT_GT(BrightnessAt(faint, ahead), BrightnessAt(faint, beside) + 4)
        << "the faint cone lightens the grass";

    CreatureStateController& beetle = stage.Place("beetle", stage.player + glm::vec3(3, 0, -1));
    CreatureStateController& bat = stage.Place("bat", stage.player + glm::vec3(3.5f, 0, 1.2f));
    // Longer than the first shot, to give the capture bar time to fill visibly.
    const PixelImage hunting = stage.Shoot("catch_bar_and_lock", 70);
    EXPECT_EQ(stage.sight->CurrentLook(), FieldOfView::Look::Hunting);
    // The same world point in both pictures, two units ahead and so nearer than either creature,
    // which keeps their bodies from being what is compared.
    EXPECT_GT(BrightnessAt(hunting, stage.player + glm::vec3(2, 0.1f, 0)),
              BrightnessAt(faint, stage.player + glm::vec3(2, 0.1f, 0)) + 4)
        << "the hunting cone is brighter than the faint one";
    const auto* bar = beetle.GetSceneObject().GetComponentInChildren<Slider>(true);
    ASSERT_NE(bar, nullptr);
    // Finding the bar is not enough, as it could be there but hidden, so its active state is
    // checked as well.
    EXPECT_TRUE(bar->GetSceneObject().ActiveInHierarchy());
    EXPECT_GT(bar->Value(), 0.0f);
    const auto* badge = bat.GetSceneObject().GetComponentInChildren<CreatureUIController>(true);
    ASSERT_NE(badge, nullptr);
    // Asserted because the next line dereferences it.
    ASSERT_TRUE(badge->locker);
    EXPECT_TRUE(badge->locker->ActiveInHierarchy());
}
