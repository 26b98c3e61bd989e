/*
 * Extends the creature stage with a shop: the constructor adds money to the economy, turns the
 * player into an interacting actor and loads the coin and customer templates. Station and Shop
 * then build scene objects on request, and Shop takes the stations it should serve. Customer works
 * only after Shop, which sets the manager it adds to. Restore, Follower and Ids put stations and
 * creatures into a known state and read it back.
 */
#include "support/shop/ShopStage.h"

#include "interaction/InteractionActor.h"
#include "interaction/InteractionTrigger.h"
#include "land/UnlockableController.h"
#include "persistence/SavedEntityData.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"

namespace shoptest {

namespace {

// The position is relative to the parent, so points move along with the object they belong to.
SceneObject& Point(Scene& scene, const char* name, Transform& parent, glm::vec3 local) {
    SceneObject& point = scene.CreateObject(name, &parent);
    point.GetTransform().SetLocalPosition(local);
    return point;
}

// Puts the volume and the trigger on the same object and limits the trigger to the Player role,
// the one the constructor gives the player's actor.
void AddTrigger(SceneObject& object, InteractionController& controller, float radius) {
    auto& volume = object.AddComponent<SphereCollider>();
    volume.SetRadius(radius);
    volume.SetIsTrigger(true);
    auto& trigger = object.AddComponent<InteractionTrigger>();
    trigger.controller = &controller;
    trigger.actorType = InteractionActorType::Player;
}

}  // namespace

creaturetest::CreatureStage::Settings ShopStage::WithShopSpecies() {
    Settings settings;
    settings.capacity = 6;
    // Holds parents as well as offspring such as "beetlephant", because Station looks its
    // offspring up by id.
    settings.species = {"beetle", "elephant", "bat", "scorpion", "snail", "beetlephant", "batspion"};
    return settings;
}

ShopStage::ShopStage(const Settings& settings) : CreatureStage(settings) {
    Scene& scene = engine.GetScene();
    {
        Scene::BuildScope build(scene);
        money = &scene.CreateObject("Money").AddComponent<IdleFramework::CurrencyController>();
        money->id = "money";
        money->currencyData = loader.Assets().Get<IdleFramework::CurrencyData>("money");
        money->amount = 0;
    }
    // Goes to the front, so money is the first currency whatever the base stage has put in the
    // list.
    idle->currencies.emplace(idle->currencies.begin(), *money);

    player->controllable = true;
    {
        Scene::BuildScope build(scene);
        auto& capsule = player->GetSceneObject().AddComponent<CharacterController>();
        capsule.SetRadius(0.4f);
        capsule.SetHeight(1.8f);
        // Half the height of 1.8, so the capsule's lower end sits at the object's origin instead
        // of 0.9 below it.
        capsule.SetCenter({0, 0.9f, 0});
        player->GetSceneObject().AddComponent<InteractionActor>().actorType = InteractionActorType::Player;
    }
    // Starts the player about 30 units from the cashier's place, far outside its trigger radius of
    // 1.5.
    MovePlayer(kAway);

    // The game's own coin and customer.
    const LoadResult kit =
        loader.LoadAssets(std::filesystem::path(MENAGERIE_ASSETS) / "templates" / "shop_kit.json");
    // ASSERT_TRUE returns from the function and cannot be used in a constructor, so a failed load
    // is recorded here with the loader's message.
    EXPECT_TRUE(kit.ok) << kit.error;
    // Both names must exist in the kit, since the results are dereferenced. The templates are kept
    // as members for Shop and Customer to use later.
    coinTemplate = *loader.Assets().FindTemplate("shop_coin");
    customerTemplate = *loader.Assets().FindTemplate("shop_customer");
    engine.Step();
}

MergingStationController& ShopStage::Station(CreatureType accepts, const std::string& offspring, glm::vec3 at,
                                             int displayMax, bool locked) {
    Scene& scene = engine.GetScene();
    Scene::BuildScope build(scene);
    Transform* parent = nullptr;
    if (locked) {
        auto& unlockable = scene.CreateObject("Unlock").AddComponent<UnlockableController>();
        // The station becomes a child of the unlockable; otherwise it has no parent. Its position
        // is set after parenting.
        parent = &unlockable.GetTransform();
    }
    SceneObject& object = scene.CreateObject("Station", parent);
    object.GetTransform().SetPosition(at);
    auto& station = object.AddComponent<MergingStationController>();
    AddTrigger(object, station, 1.5f);
    Transform& base = object.GetTransform();
    station.acceptableCreatures = accepts;
    station.offspringData = &Species(offspring);
    station.displayMaxCapacity = displayMax;
    // All offsets are relative to the station: one at (10, 0, 0) has its delivery point at (10, 0,
    // -2) and its egg exit at (13, 0, 1). Each point lies outside the trigger radius of 1.5, so
    // standing there does not mean standing at the station.
    station.deliveryPoint = &Point(scene, "Delivery", base, {0, 0, -2});
    station.enclosures = {&Point(scene, "Enclosure A", base, {-2.5f, 0, -4}),
                          &Point(scene, "Enclosure B", base, {2.5f, 0, -4})};
    station.display = &Point(scene, "Display", base, {4, 0, 0});
    station.eggExit = &Point(scene, "Egg exit", base, {3, 0, 1});
    station.customerInteractTransform = {&Point(scene, "Customer stand", base, {0, 0, 3})};
    return station;
}

CustomerManager& ShopStage::Shop(const std::vector<MergingStationController*>& stations, float timeout) {
    Scene& scene = engine.GetScene();
    Scene::BuildScope build(scene);
    SceneObject& counter = scene.CreateObject("Cashier");
    counter.GetTransform().SetPosition(kCashier);
    cashier = &counter.AddComponent<CashierController>();
    AddTrigger(counter, *cashier, 1.5f);
    cashier->customerLine = &Point(scene, "Customer line", counter.GetTransform(), {3, 0, 0});
    // Makes three slots side by side, at x = -13, -12 and -11 in the world, with y = 0.5 and z =
    // 10.5.
    for (float x : {-1.0f, 0.0f, 1.0f})
        cashier->moneyStack.emplace_back(
            Point(scene, "Money slot", counter.GetTransform(), {x, 0.5f, -1.5f}));
    auto& coins = counter.AddComponent<MoneyStackCollectibleGenerator>();
    coins.collectibleTemplate = coinTemplate;

    SceneObject& door = scene.CreateObject("Door");
    door.GetTransform().SetPosition(kDoor);
    customers = &door.AddComponent<CustomerManager>();
    customers->persistent = false;
    for (MergingStationController* station : stations)
        customers->mergingStations.emplace_back(station);
    customers->customerTemplate = customerTemplate;
    customers->timeout = timeout;
    customers->cashier = cashier;
    customers->cashierMoneyLauncher = &coins;
    // Point expects a local offset, so the door's place is subtracted: (8, 0, -12) minus (16, 0,
    // 16) is (-8, 0, -28), which lands on kWaitingLine again.
    customers->customerWaitingLine = &Point(scene, "Waiting line", door.GetTransform(), kWaitingLine - kDoor);
    customers->visitAmount.currencyData = money->currencyData;
    customers->visitAmount.amount = 300;
    return *customers;
}

void ShopStage::Restore(MergingStationController& station,
                        const std::vector<std::pair<std::string, int>>& counts) {
    IdleFramework::SavedEntityData record;
    for (const auto& [key, value] : counts) {
        // The pairs carry only ints, but this key is stored as a bool: 1 becomes true and 0 false.
        // The other keys keep their int.
        if (key == "firstMerge")
            record.SetValue(key, value != 0);
        else
            record.SetValue(key, value);
    }
    station.LoadSavedState(record);
}

CreatureStateController& ShopStage::Follower(const std::string& id) {
    // Spawns 2 units beside the player, then captures through the manager, so the creature gets
    // there by the normal capture call.
    CreatureStateController& creature = Spawn(id, player->GetTransform().Position() + glm::vec3(2, 0, 0));
    manager->CaptureCreature(creature);
    return creature;
}

CustomerStateController& ShopStage::Customer() {
    SceneObject& body = engine.GetScene().Instantiate(customerTemplate, kDoor, glm::quat(1, 0, 0, 0));
    // The template needs the controller on its root object, as the pointer is dereferenced. The
    // customer is then added to the manager's list by hand.
    auto& customer = *body.GetComponent<CustomerStateController>();
    customers->Customers().emplace_back(customer);
    return customer;
}

std::vector<std::string> ShopStage::Ids(const MergingStationController::CreatureList& creatures) {
    std::vector<std::string> names;
    // Keeps one entry per element, so positions stay comparable: a bat, an empty reference and a
    // snail give "bat", "-", "snail". A creature without data also gives "-".
    for (const auto& creature : creatures)
        names.push_back(creature && creature->CreatureData() ? creature->CreatureData()->ID() : "-");
    return names;
}

}  // namespace shoptest
