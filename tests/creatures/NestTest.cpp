/*
 * Covers the two ways creatures appear without being placed by hand: nests that keep themselves
 * filled, and eggs that hatch after coming to rest. The nest tests add a spawner to the stage, run
 * a few frames and compare the nest's own list with the manager's wild creatures. For special
 * nests a small station registers itself as the keeper, so the test can put a creature on display
 * and take it away again. The egg test relies on real physics, with a floor to land on.
 */
#include <gtest/gtest.h>

#include "creatures/CreatureSpawnerController.h"
#include "creatures/CreatureStation.h"
#include "creatures/EggController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/creatures/CreatureStage.h"

using namespace creaturetest;

namespace {

CreatureSpawnerController& AddNest(CreatureStage& stage, const std::string& species, bool special = false) {
    Scene& scene = stage.engine.GetScene();
    // Spans the whole setup and closes on return, when the spawner already has its nest.
    Scene::BuildScope build(scene);
    SceneObject& object = scene.CreateObject("Nest");
    object.GetTransform().SetPosition({5, 0, 5});
    auto& spawner = object.AddComponent<CreatureSpawnerController>();
    CreatureNest nest;
    nest.creatureToSpawn = &stage.Species(species);
    // The filling test expects four creatures from this, none more than 4.5 units from the nest's
    // centre.
    nest.size = 4;
    // Relative to the object at (5, 0, 5), which puts the centre at (6, 0, 5), the point the
    // filling test measures from.
    nest.origin = {1, 0, 0};
    nest.isSpecial = special;
    spawner.creaturesNest.push_back(nest);
    return spawner;
}

// The special station as the shop's customer manager reports it: only its display matters here.
struct SpecialStation : Component, ICreatureStation, ISpecialStationKeeper {
    std::vector<Ref<SceneObject>> enclosures;
    // Stays empty. BreedingCreatures returns a reference, so it needs a list that lives as long as
    // the station.
    std::vector<Ref<CreatureStateController>> none;
    std::vector<Ref<CreatureStateController>> displayed;

    Transform* DeliveryPoint() const override { return nullptr; }
    Transform* EggExit() const override { return nullptr; }
    const std::vector<Ref<SceneObject>>& Enclosures() const override { return enclosures; }
    int GetEnclosureIndex(CreatureType) const override { return -1; }
    const std::vector<Ref<CreatureStateController>>& BreedingCreatures() const override { return none; }
    const std::vector<Ref<CreatureStateController>>& DisplayedCreatures() const override { return displayed; }
    void TryToBreed() override {}
    // The station answers as its own special station. The cast is needed because a const method
    // has to return a pointer that is not const.
    ICreatureStation* SpecialMergingStations() const override { return const_cast<SpecialStation*>(this); }
    // Registered while enabled and withdrawn when disabled, so the seam does not go on pointing at
    // a station that is out of use.
    void OnEnable() override { Seam<ISpecialStationKeeper>::Fill(*this); }
    void OnDisable() override { Seam<ISpecialStationKeeper>::Clear(*this); }
};

}  // namespace

TEST(Nest, FillsUpOneCreaturePerFrameInsideItsDiscAndReplacesACaughtOneInTheNextFrame) {
    CreatureStage stage;
    CreatureSpawnerController& spawner = AddNest(stage, "beetle");
    const CreatureNest& nest = spawner.creaturesNest.front();
    // Two frames give two creatures, one each. The five after them would make seven, but the nest
    // stops at its size of four.
    stage.Frames(2);
    EXPECT_EQ(nest.SpawnedCreatures().size(), 2u);
    stage.Frames(5);
    ASSERT_EQ(nest.SpawnedCreatures().size(), 4u);
    EXPECT_EQ(stage.manager->WildCreatures().size(), 4u);
    for (const auto& creature : nest.SpawnedCreatures()) {
        const glm::vec3 offset = creature->GetTransform().Position() - glm::vec3(6, 0, 5);
        EXPECT_LE(glm::length(glm::vec2(offset.x, offset.z)), 4.0f + 0.5f);
    }
    // Taken from the middle of the list, so that closing the gap is tested too. The pointer serves
    // to recognise the creature among those left in the nest.
    CreatureStateController* caught = nest.SpawnedCreatures()[1].Get();
    stage.manager->CaptureCreature(*caught);
    stage.Frames(1);
    EXPECT_EQ(nest.SpawnedCreatures().size(), 4u);
    for (const auto& creature : nest.SpawnedCreatures())
        EXPECT_NE(creature.Get(), caught);
    EXPECT_EQ(stage.manager->WildCreatures().size(), 4u);
}

TEST(Nest, ASpecialNestWaitsWhileItsSpeciesIsCaughtOrTheSpecialStationShowsACreature) {
    CreatureStage stage(CreatureStage::With([&](CreatureStage::Settings& s) { s.huntingLevel = 5; }));
    auto& station = stage.engine.GetScene().CreateObject("SpecialStation").AddComponent<SpecialStation>();
    CreatureSpawnerController& spawner = AddNest(stage, "special_bat", true);
    const CreatureNest& nest = spawner.creaturesNest.front();

    // Raising the count is enough to hold the nest back; no special bat has to be present in the
    // scene.
    stage.Count("special_bat").SetAmount(1);
    stage.Frames(3);
    EXPECT_TRUE(nest.SpawnedCreatures().empty());

    // Clearing the count first leaves the display as the one thing that can hold the nest back.
    stage.Count("special_bat").SetAmount(0);
    auto& shown = stage.Spawn("beetle", {-5, 0, -5});
    // A beetle, not the nest's own species: whichever creature is on display makes the nest wait.
    station.displayed.emplace_back(shown);
    stage.Frames(3);
    EXPECT_TRUE(nest.SpawnedCreatures().empty());

    station.displayed.clear();
    // The nest looks again in each frame, so one is enough once nothing holds it back.
    stage.Frames(1);
    EXPECT_EQ(nest.SpawnedCreatures().size(), 1u);
}

TEST(Egg, HatchesItsSpeciesIntoTheEnclosureOnceItsBodyRests) {
    CreatureStage stage;
    Scene& scene = stage.engine.GetScene();
    SceneObject& floor = scene.CreateObject("Floor");
    // The box is one unit high and centred here, so its top lies at height zero.
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({10, 1, 10});
    EggController* egg = nullptr;
    {
        Scene::BuildScope build(scene);
        SceneObject& object = scene.CreateObject("Egg");
        object.GetTransform().SetPosition({0, 4, 0});
        object.AddComponent<SphereCollider>().SetRadius(0.3f);
        object.AddComponent<Rigidbody>();
        egg = &object.AddComponent<EggController>();
    }
    // Turns empty when the egg is destroyed, which the plain pointer would not show. That pointer
    // is used once more below, after this has confirmed that the egg still exists.
    Ref<EggController> alive(egg);
    stage.Seconds(0.3);
    EXPECT_TRUE(alive) << "without a species it never hatches, and it is still falling anyway";
    egg->SetCreatureData(&stage.Species("beetlephant"));
    // With gravity at 9.81, the 3.7 units down to where the egg's 0.3 radius touches the floor
    // take about 0.87 s, so 0.6 s after the start it is still in the air.
    stage.Seconds(0.3);
    EXPECT_TRUE(alive) << "still falling";
    // Long enough to land, come to rest and hatch.
    stage.Seconds(4);
    EXPECT_FALSE(alive);
    std::vector<CreatureStateController*> creatures;
    scene.FindObjectsOfType(creatures);
    // Nothing else was spawned on this stage, so a single creature in the scene must be the
    // hatchling.
    ASSERT_EQ(creatures.size(), 1u);
    EXPECT_TRUE(creatures[0]->isEnclosured);
    EXPECT_EQ(creatures[0]->CreatureData()->ID(), "beetlephant");
}
