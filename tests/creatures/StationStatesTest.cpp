/*
 * Runs creatures through a fake merging station and checks where they end up and in which state.
 * The stage builds three pens apart from the floor, bakes the navigation mesh and sends creatures
 * in by way of the group and the go-to state. Tests then let simulated time pass, set the flags
 * and lists that the station would set, and read back the creature's state, flags and position.
 * The fake station only counts breeding requests, so a merge starts when a test says so.
 */
#include <gtest/gtest.h>

#include "creatures/CreatureBreedingState.h"
#include "creatures/CreatureDisplayState.h"
#include "creatures/CreatureEnclosureState.h"
#include "creatures/CreatureEntryController.h"
#include "creatures/CreatureFollowCustomerState.h"
#include "creatures/CreatureGoToState.h"
#include "creatures/CreatureStation.h"
#include "creatures/CreatureWanderState.h"
#include "support/creatures/CreatureStage.h"

using namespace creaturetest;

namespace {

// A merging station as the creatures see it: a delivery point on the walkable floor, a fenced pen of
// navigation area 5 for each of its two species and a display pen of area 3, both apart from the floor.
struct PenStation : Component, ICreatureStation {
    // DeliveryPoint and EggExit dereference these two without a check, so both must be set before
    // a creature is given the station.
    SceneObject* delivery = nullptr;
    SceneObject* eggExit = nullptr;
    std::vector<Ref<SceneObject>> enclosures;
    std::vector<Ref<CreatureStateController>> breeding;
    std::vector<Ref<CreatureStateController>> displayed;
    // Counted instead of acted on, which leaves the test free to fill the breeding list at the
    // moment it wants.
    int breedRequests = 0;

    Transform* DeliveryPoint() const override { return &delivery->GetTransform(); }
    Transform* EggExit() const override { return &eggExit->GetTransform(); }
    const std::vector<Ref<SceneObject>>& Enclosures() const override { return enclosures; }
    // The index points into enclosures, so it has to match the order in which StationStage adds
    // them: beetle 0, elephant 1. Other species get -1, meaning no pen here.
    int GetEnclosureIndex(CreatureType type) const override {
        return type == CreatureType::Beetle ? 0 : type == CreatureType::Elephant ? 1 : -1;
    }
    const std::vector<Ref<CreatureStateController>>& BreedingCreatures() const override { return breeding; }
    const std::vector<Ref<CreatureStateController>>& DisplayedCreatures() const override { return displayed; }
    void TryToBreed() override { ++breedRequests; }
};

void AddPen(Scene& scene, const char* name, glm::vec3 centre, glm::vec2 size, int area) {
    SceneObject& pen = scene.CreateObject(name);
    // The box is 1 high and centred on its object, so lowering the object by half a unit puts the
    // walkable top at the height given in centre.
    pen.GetTransform().SetPosition(centre + glm::vec3(0, -0.5f, 0));
    auto& source = pen.AddComponent<NavMeshSource>();
    source.SetBox(glm::vec3(0.0f), {size.x, 1, size.y});
    source.SetArea(area);
}

// Pens are 4 by 4, so the beetle's spans x from 22 to 26 and z from -6 to -2. That leaves a gap of
// two units to the floor's edge, which creatures have to cross by jumping.
struct StationStage : CreatureStage {
    PenStation* station = nullptr;

    StationStage() {
        Scene& scene = engine.GetScene();
        // The pens lie beyond the floor's edge at x = 20.
        AddPen(scene, "BeetlePen", {24, 0, -4}, {4, 4}, CreatureEnclosureState::kEnclosureArea);
        AddPen(scene, "ElephantPen", {24, 0, 4}, {4, 4}, CreatureEnclosureState::kEnclosureArea);
        AddPen(scene, "Display", {30, 0, 0}, {5, 5}, CreatureDisplayState::kDisplayArea);
        SceneObject& object = scene.CreateObject("Station");
        object.GetTransform().SetPosition({24, 0, 0});
        station = &object.AddComponent<PenStation>();
        station->delivery = &scene.CreateObject("Delivery");
        station->delivery->GetTransform().SetPosition({18, 0, 0});
        station->eggExit = &scene.CreateObject("EggExit");
        station->eggExit->GetTransform().SetPosition({24, 0, 0});
        // Same order as GetEnclosureIndex: the beetle pen at z = -4 first, then the elephant pen
        // at z = 4. Swapping them would send each species to the other's pen.
        for (glm::vec3 at : {glm::vec3(24, 0, -4), glm::vec3(24, 0, 4)}) {
            SceneObject& point = scene.CreateObject("Enclosure");
            point.GetTransform().SetPosition(at);
            station->enclosures.emplace_back(point);
        }
        // Baked after the three pens are in the scene, so that the mesh takes them in along with
        // the floor.
        NavigationWorld::Get(engine).Bake();
        Frames(1);
    }

    // A caught creature the station takes from the group, walking in.
    CreatureStateController& SendIn(const char* id, glm::vec3 from) {
        CreatureStateController& creature = Spawn(id, from);
        Frames(2);
        manager->CaptureCreature(creature);
        // The station is set before the state changes, so the go-to state already has its station
        // when it begins.
        creature.SetMergingStation(station);
        creature.ChangeState<CreatureGoToState>();
        return creature;
    }
};

// The shop's customer, as far as the creature that follows it cares.
struct Shopper : Component, ICreatureBuyer {
    glm::vec3 BuyerPosition() const override { return GetTransform().Position(); }
};

// Half the pen's width is 2, and 0.05 is tolerance. At x = 22.4 a creature is 1.6 from the centre
// at 24 and counts as inside. Height is ignored.
bool InsidePen(glm::vec3 p, glm::vec3 centre) {
    return std::abs(p.x - centre.x) <= 2.05f && std::abs(p.z - centre.z) <= 2.05f;
}

}  // namespace

TEST(StationStates, TakenCreaturesWalkToTheDeliveryPointJumpInAndRoamTheirPenUntilChosen) {
    StationStage stage;
    // The walk covers 8 units, from x = 10 to the delivery point at x = 18, and the jump follows.
    // Four seconds have to be enough for both.
    auto& beetle = stage.SendIn("beetle", {10, 0, 0});
    auto& elephant = stage.SendIn("elephant", {10, 0, 3});
    stage.Seconds(4);
    for (auto [creature, pen] :
         {std::pair{&beetle, glm::vec3(24, 0, -4)}, std::pair{&elephant, glm::vec3(24, 0, 4)}}) {
        SCOPED_TRACE(creature->CreatureData()->ID());
        EXPECT_TRUE(creature->isEnclosured);
        EXPECT_NE(dynamic_cast<CreatureEnclosureState*>(creature->CurrentState()), nullptr);
        EXPECT_TRUE(InsidePen(creature->GetTransform().Position(), pen));
    }
    EXPECT_GE(stage.station->breedRequests, 2) << "each arrival asks for a merge";
    // Roaming stays inside the pen.
    stage.Seconds(8);
    // A second look after eight more seconds, since the first could have caught a creature just
    // after landing, before it had roamed at all.
    EXPECT_TRUE(InsidePen(beetle.GetTransform().Position(), {24, 0, -4}));
    EXPECT_TRUE(InsidePen(elephant.GetTransform().Position(), {24, 0, 4}));

    // Chosen for a merge: both leave the pen state in that frame, run to the centre and report ready.
    stage.station->breeding = {&beetle, &elephant};
    // The flag and the breeding list are set together, before the next frame, so both creatures
    // find their partner listed when they react.
    beetle.isBreeding = elephant.isBreeding = true;
    stage.Frames(2);
    EXPECT_NE(dynamic_cast<CreatureBreedingState*>(beetle.CurrentState()), nullptr);
    stage.Seconds(1.2);
    for (CreatureStateController* creature : {&beetle, &elephant}) {
        EXPECT_TRUE(creature->isReadyForBreeding);
        const glm::vec3 p = creature->GetTransform().Position();
        // The station object and its egg exit both stand at (24, 0, 0). The creatures must end
        // exactly there in x and z and half a unit up, a spot that lies outside both pens.
        EXPECT_NEAR(p.x, 24, 0.01f);
        EXPECT_NEAR(p.y, 0.5f, 0.01f);
        EXPECT_NEAR(p.z, 0, 0.01f);
    }
}

// A station bought where a wild creature stood leaves it on the new pen, which no path leaves: it hops
// down to the floor within a wander and roams there like the others.
TEST(StationStates, AWildCreatureLeftOnAPenHopsDownToTheFloorAndStaysThere) {
    StationStage stage;
    // x = 22.4 is just inside the pen's near edge at 22, and 2.4 units from the floor's edge at
    // 20.
    auto& beetle = stage.Spawn("beetle", {22.4f, 0, -4});
    stage.Frames(2);
    // Without this check the test could pass with a creature that had been moved to the floor at
    // the start and never hopped.
    ASSERT_TRUE(InsidePen(beetle.GetTransform().Position(), {24, 0, -4}));
    // The longest wander of this species plus two seconds, which leaves time for the hop itself.
    stage.Seconds(beetle.CreatureData()->MaxWanderTime() + 2);
    EXPECT_LT(beetle.GetTransform().Position().x, 20.0f) << "still on the pen";
    EXPECT_NE(dynamic_cast<CreatureWanderState*>(beetle.CurrentState()), nullptr);
    EXPECT_TRUE(beetle.Agent()->IsOnNavMesh());
    // Ten more seconds would show a creature that hops back or is taken for one of the station's
    // own.
    stage.Seconds(10);
    EXPECT_LT(beetle.GetTransform().Position().x, 20.0f);
    EXPECT_FALSE(beetle.isEnclosured);
}

TEST(StationStates, AHybridRoamsTheDisplayAndFollowsTheCustomerWhoBoughtIt) {
    StationStage stage;
    SceneObject& object = stage.engine.GetScene().Instantiate(
        *stage.Species("beetlephant").CreatureTemplate(), glm::vec3(30, 0, 0), glm::quat(1, 0, 0, 0));
    CreatureStateController& hybrid = *object.GetComponent<CreatureStateController>();
    // Set before the first frame runs, so the hybrid is already marked for display when its states
    // are first updated.
    hybrid.isOnDisplay = true;
    stage.Seconds(10);
    EXPECT_NE(dynamic_cast<CreatureDisplayState*>(hybrid.CurrentState()), nullptr);
    const glm::vec3 p = hybrid.GetTransform().Position();
    // The display pen is 5 by 5 around (30, 0, 0): half of it is 2.5, plus the same 0.05 tolerance
    // as in InsidePen.
    EXPECT_LE(std::abs(p.x - 30), 2.55f);
    EXPECT_LE(std::abs(p.z), 2.55f);

    // Bought: the station carries it to the customer, who walks off on the floor.
    SceneObject& customer = stage.engine.GetScene().CreateObject("Customer");
    customer.GetTransform().SetPosition({10, 0, 0});
    hybrid.wasPurchased = true;
    hybrid.customer = &customer.AddComponent<Shopper>();
    // No path joins the display pen to the floor, so the agent is switched off while the creature
    // is put down at x = 12. The follow state takes over from there.
    hybrid.ActivateNavigationAgent(false);
    hybrid.GetTransform().SetPosition({12, 0, 0});
    hybrid.ChangeState<CreatureFollowCustomerState>();
    stage.Frames(3);
    // The customer is now about 14.4 units from the hybrid. At 5 units a second that takes under
    // three seconds, so six are ample for catching up.
    customer.GetTransform().SetPosition({0, 0, 8});
    stage.Seconds(6);
    EXPECT_NE(dynamic_cast<CreatureFollowCustomerState*>(hybrid.CurrentState()), nullptr);
    EXPECT_LE(glm::distance(hybrid.GetTransform().Position(), customer.GetTransform().Position()), 2.55f);
    EXPECT_LE(hybrid.Agent()->Speed(), 5.0f);
}

TEST(StationStates, AnEntryGateSendsTheGroupsCreaturesOfItsSpeciesTowardsItsEnclosure) {
    StationStage stage;
    auto& beetle = stage.Spawn("beetle", {2, 0, 0});
    auto& elephant = stage.Spawn("elephant", {-2, 0, 0});
    stage.Frames(2);
    stage.manager->CaptureCreature(beetle);
    stage.manager->CaptureCreature(elephant);
    Scene& scene = stage.engine.GetScene();
    CreatureEntryController* gate = nullptr;
    {
        Scene::BuildScope build(scene);
        SceneObject& object = scene.CreateObject("Gate");
        object.GetTransform().SetPosition({16, 0, 0});
        gate = &object.AddComponent<CreatureEntryController>();
        gate->acceptableCreatures = CreatureType::Beetle;
        gate->enclosureMaxCapacity = 2;
        // The gate's target is the delivery point, which lies on the floor, so the beetle can
        // reach it on foot without a jump.
        gate->enclosure = stage.station->delivery;
    }
    stage.Frames(1);
    gate->Interact();
    stage.Frames(2);
    EXPECT_NE(dynamic_cast<CreatureGoToState*>(beetle.CurrentState()), nullptr);
    // The group's count falls as soon as the beetle is sent off, not when it arrives, and the
    // elephant's stays at 1 because the gate accepts beetles only.
    EXPECT_EQ(stage.Count("beetle").Amount(), 0);
    EXPECT_EQ(stage.Count("elephant").Amount(), 1);
    // Out of the group, so what is saved and who follows agree.
    ASSERT_EQ(stage.manager->capturedCreatures.size(), 1u);
    EXPECT_EQ(stage.manager->capturedCreatures[0].Get(), &elephant);
    // From about x = 2 to x = 18 is 16 units, to be walked within five seconds.
    stage.Seconds(5);
    EXPECT_TRUE(beetle.isEnclosured);
    EXPECT_LT(
        glm::distance(beetle.GetTransform().Position(), stage.station->delivery->GetTransform().Position()),
        1.5f);
}
