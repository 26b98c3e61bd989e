#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DemoRun.h"
#include "GameScenes.h"
#include "demo/DemoReport.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
#include "support/QuietLog.h"
#include "support/TempDataFolder.h"

namespace {

nlohmann::ordered_json RunDemo(const std::filesystem::path& folder, double seconds,
                               const std::function<void(platform::ScriptedInputSource&)>& input = {}) {
    return demotest::RunDemo(folder, seconds, app::AddLandToReport, input);
}

// A finger put down mid-screen and dragged to the right, held there: the player walks east until the
// wall of the locked east tile stops it on the pay spot in front of it.
void DragEast(platform::ScriptedInputSource& input) {
    const glm::vec2 down(640, 300);
    input.Press(5, down).Drag(6, 10, down, down + glm::vec2(200, 0));
}

}  // namespace

TEST(DemoLand, ADragEastBuysTheEastTileAndASecondRunRestoresItWithItsOpenWalls) {
    TempDataFolder folder;
    const QuietLog quiet;

    const nlohmann::ordered_json first = RunDemo(folder.Path(), 12, DragEast);
    EXPECT_EQ(first["tiles_unlocked"], 2);
    // Both walls between home and the east tile, and the walls of locked tiles that face an owned one
    // (three around home, two beside the east tile): those stay shut from the owned side.
    EXPECT_EQ(first["walls_open"], 7);

    const nlohmann::ordered_json second = RunDemo(folder.Path(), 0.1);
    EXPECT_EQ(second["tiles_unlocked"], 2);
    EXPECT_EQ(second["walls_open"], 7);
}

TEST(DemoLand, ThePlayerTakesOverTheCharacterWithTheKeyboard) {
    TempDataFolder folder;
    const QuietLog quiet;
    platform::Storage storage(folder.Path());
    platform::Engine engine;
    app::RegisterComponents();
    platform::SceneLoader& loader = platform::SceneLoader::Of(engine);
    ASSERT_TRUE(loader.LoadScene(app::AssetsFolder() / "scenes" / app::DemoReport::kFileName).ok);
    // The player holds W (north) for a second.
    auto keys = std::make_unique<platform::ScriptedInputSource>();
    keys->HoldKey(platform::Key::W, 30, 90);
    platform::InputSystem::Get(engine).SetSource(std::move(keys));
    engine.StepFrames(29);
    const platform::SceneObject* player = engine.GetScene().Find("Player");
    ASSERT_NE(player, nullptr);
    const glm::vec3 before = player->GetTransform().Position();
    engine.StepFrames(60);
    const glm::vec3 after = player->GetTransform().Position();
    // About five units a second, easing in over the joystick's smoothing.
    EXPECT_GT(after.z - before.z, 2.0f);
    const platform::Transform* body = player->GetTransform().Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(glm::dot(body->Forward(), glm::vec3(0, 0, 1)), 1.0f, 0.05f) << "faces north";
    engine.Quit();
}
