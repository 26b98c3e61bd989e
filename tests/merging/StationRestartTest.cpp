/*
 * Checks that a merging station comes back whole after a restart. BuildStation sets up the same
 * scene on both launches, and the test fills the station and the purse, saves, launches again and
 * compares. What ties the two launches together is the world's save and the fixed id of the
 * station's record. Objects of the first launch are not used after the second.
 */
#include <gtest/gtest.h>

#include "GameScenes.h"
#include "creatures/CreatureData.h"
#include "creatures/CreatureManager.h"
#include "creatures/CreatureStateController.h"
#include "foundation/GameManager.h"
#include "merging/MergingStationController.h"
#include "persistence/SavedEntityImplementation.h"
#include "platform/assets/SceneLoader.h"
#include "support/land/LandWorld.h"
#include "support/shop/ShopStage.h"

namespace {

using land_test::LandWorld;

// The game manager with the species, and a Beetle + Elephant station keeping its record under a saved
// entity of its own.
MergingStationController& BuildStation(platform::Engine& engine) {
    app::RegisterComponents();
    platform::SceneLoader& loader = platform::SceneLoader::Of(engine);
    const platform::LoadResult loaded =
        loader.LoadAssets(std::filesystem::path(MENAGERIE_ASSETS) / "data" / "creatures.json");
    EXPECT_TRUE(loaded.ok) << loaded.error;
    platform::Scene& scene = engine.GetScene();
    platform::Scene::BuildScope build(scene);
    auto& game = scene.CreateObject("Game").AddComponent<GameManager>();
    game.persistent = false;
    for (const char* id : {"beetle", "elephant", "beetlephant"})
        game.creatureDatas.push_back(loader.Assets().Get<IdleFramework::CreatureData>(id));
    scene.CreateObject("Creatures").AddComponent<CreatureManager>().persistent = false;

    // The station is created as a child of this record. The id is a constant, so the second launch
    // looks for its state under the same key as the first.
    platform::SceneObject& record = scene.CreateObject("Station 1");
    record.AddComponent<IdleFramework::SavedEntityImplementation>().id =
        "3c0ffee0-1d2e-4f5a-8b6c-7d8e9f0a1b2c";
    auto& station =
        scene.CreateObject("Station", &record.GetTransform()).AddComponent<MergingStationController>();
    station.acceptableCreatures = CreatureType::Beetle | CreatureType::Elephant;
    station.offspringData = loader.Assets().Get<IdleFramework::CreatureData>("beetlephant");
    station.displayMaxCapacity = 3;
    // The order counts: the pen at x = -2 becomes enclosures[0], which the test compares with the
    // front creature.
    for (float x : {-2.0f, 2.0f}) {
        platform::SceneObject& pen = scene.CreateObject("Enclosure", &station.GetTransform());
        pen.GetTransform().SetLocalPosition({x, 0, -3});
        station.enclosures.emplace_back(pen);
    }
    return station;
}

}  // namespace

TEST(MergingStation, ARestartKeepsTheEnclosuresTheDisplayAndTheMoney) {
    LandWorld world;
    MergingStationController* station = nullptr;
    // Launching overwrites the station pointer, so the checks after the second launch read the
    // rebuilt station.
    auto launch = [&] { world.Launch(0, 0, [&](LandBuilder&) { station = &BuildStation(*world.engine); }); };
    launch();
    shoptest::ShopStage::Restore(*station, {{"Beetle", 2}, {"onDisplay", 1}});
    // Marked dirty before Save, so that the restored content is part of what gets written.
    IdleFramework::SaveManager<IdleFramework::SaveData>::SetDirty(station);
    world.land->Money().AddAmount(40);
    world.Save();

    launch();
    EXPECT_EQ(shoptest::ShopStage::Ids(station->EnclosuredCreatures()),
              (std::vector<std::string>{"beetle", "beetle"}));
    EXPECT_EQ(shoptest::ShopStage::Ids(station->DisplayedCreatures()),
              (std::vector<std::string>{"beetlephant"}));
    EXPECT_TRUE(station->EnclosuredCreatures().front()->isEnclosured);
    EXPECT_TRUE(station->DisplayedCreatures().front()->isOnDisplay);
    // The enclosures sit where the station's pens are.
    const glm::vec3 pen = station->enclosures[0]->GetTransform().Position();
    // Both positions are in world space; the pen's local offset is already combined with the
    // station's transform.
    EXPECT_LT(glm::distance(station->EnclosuredCreatures().front()->GetTransform().Position(), pen), 0.01f);
    EXPECT_EQ(world.Money(), 40);
}
