/*
 * Measures frames of a working shop at two sizes. The lab loads creature data and templates,
 * authors every object in one build scope and then bakes navigation over the floor. A run steps
 * once, restores stock into the stations, lets twenty seconds pass so that trade is under way, and
 * only then times single engine steps. Meanwhile a coin component keeps a set number of coins
 * homing in on the player, so the load stays steady. The counters are read from the scene after
 * the timed loop.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "GameScenes.h"
#include "creatures/CreatureData.h"
#include "creatures/CreatureManager.h"
#include "foundation/GameManager.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "interaction/InteractionActor.h"
#include "interaction/InteractionTrigger.h"
#include "merging/MergingStationController.h"
#include "persistence/SavedEntityData.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"
#include "shop/CashierController.h"
#include "shop/CollectibleController.h"
#include "shop/CustomerManager.h"
#include "shop/MoneyStackCollectibleGenerator.h"

using namespace platform;
using IdleFramework::CreatureData;

namespace {

// A bit mask of both species, so that one station takes either parent.
constexpr CreatureType kBeetleElephant = CreatureType::Beetle | CreatureType::Elephant;

// Coins lying about, spinning and bobbing, and a number of coins kept flying into the player: those
// appear around it and are collected at once, so each homes in for 0.3 s, credits its amount and goes.
struct CoinRain : Component {
    // Owned by the asset loader; it must be set before Start and Update instantiate from it.
    const Template* coin = nullptr;
    Ref<SceneObject> target;
    int lying = 0;
    int flying = 30;
    // Holds only coins made by Update; the lying ones aren't tracked.
    std::vector<Ref<CollectibleController>> inFlight;
    // A fixed seed repeats the same sequence of offsets in every run.
    std::mt19937 random{5};

    void Start() override {
        // Rows of 25, 2 apart in x from -25 to 23, each row 1 further down in z. With 470 coins
        // there are 19 rows, from z = 24 to z = 6.
        for (int i = 0; i < lying; ++i) {
            const glm::vec3 spot(-25.0f + static_cast<float>(i % 25) * 2.0f, 0,
                                 24.0f - static_cast<float>(i / 25));
            GetScene().Instantiate(*coin, spot, glm::quat(1, 0, 0, 0));
        }
    }

    void Update() override {
        // A reference turns false once its coin is gone. These are dropped before the count below,
        // otherwise finished coins would still fill places and no new ones would appear.
        std::erase_if(inFlight, [](const Ref<CollectibleController>& c) { return !c; });
        std::uniform_real_distribution<float> offset(-6.0f, 6.0f);
        // The first frame makes the whole number at once; later frames replace just the coins that
        // have gone.
        while (static_cast<int>(inFlight.size()) < flying) {
            const glm::vec3 around =
                target->GetTransform().Position() + glm::vec3(offset(random), 1, offset(random));
            SceneObject& made = GetScene().Instantiate(*coin, around, glm::quat(1, 0, 0, 0));
            auto* collectible = made.GetComponent<CollectibleController>();
            // Collected straight away from up to 6 units off on either axis, without waiting for
            // the player to touch it.
            collectible->Collect(target->GetTransform());
            inFlight.emplace_back(collectible);
        }
    }
};

// Makes a marker as a child of the parent, so its position is relative: (3, 0, 0) under the
// cashier at (-20, 0, 20) lies at (-17, 0, 20).
SceneObject& Point(Scene& scene, Transform& parent, glm::vec3 local) {
    SceneObject& point = scene.CreateObject("Point", &parent);
    point.GetTransform().SetLocalPosition(local);
    return point;
}

// A lab on a 60 × 60 floor: stations with hybrids on display and pairs in their enclosures (so merges
// run), customers coming in to buy, the player standing at the cashier taking payment, and coins in
// the air.
struct Lab {
    // Declared before the loader because members initialise in this order and the loader is
    // obtained from the engine.
    Engine engine;
    SceneLoader& loader = SceneLoader::Of(engine);

    Lab(int stations, int customers, int coins, int flyingCoins = 30) {
        // The order matters: component types first, then the data and templates, which Author
        // looks up by name, and the navigation bake last, once the floor's source exists.
        app::RegisterComponents();
        loader.LoadAssets(app::AssetsFolder() / "data" / "creatures.json");
        loader.LoadAssets(app::AssetsFolder() / "templates" / "shop_kit.json");
        Author(stations, customers, coins, flyingCoins);
        NavigationWorld::Get(engine).Bake();
    }

    // Everything in one build, so the components wake fully wired.
    void Author(int stations, int customers, int coins, int flyingCoins) {
        Scene& scene = engine.GetScene();
        Scene::BuildScope build(scene);
        SceneObject& ground = scene.CreateObject("Floor");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        // The floor reaches 30 from the centre each way with its top at y = 0; the door at (25,
        // -25) and the stations between x = -24 and 24 fit on it.
        ground.AddComponent<NavMeshSource>().SetBox(glm::vec3(0.0f), {60, 1, 60});

        std::vector<Ref<IdleFramework::CurrencyController>> currencies;
        // The id serves as object name and currency id alike. Each count starts at zero and joins
        // the list that the idle manager receives below.
        auto currency = [&](const std::string& id, IdleFramework::CurrencyData* data) {
            auto& count = scene.CreateObject(id).AddComponent<IdleFramework::CurrencyController>();
            count.id = id;
            count.currencyData = data;
            count.amount = 0;
            currencies.emplace_back(count);
        };
        currency("money", loader.Assets().Get<IdleFramework::CurrencyData>("money"));
        std::vector<CreatureData*> catalogue;
        // The hybrid must stay last: the stations take the catalogue's last entry as their
        // offspring.
        for (const char* id : {"beetle", "elephant", "beetlephant"}) {
            catalogue.push_back(loader.Assets().Get<CreatureData>(id));
            currency(id, nullptr);
        }
        auto& idle = scene.CreateObject("Idle").AddComponent<IdleFramework::IdleManager>();
        idle.persistent = false;
        idle.currencies = currencies;

        auto& player = scene.CreateObject("Player").AddComponent<PlayerController>();
        player.controllable = true;
        // The same spot as the cashier, so the player stands in its trigger from the start and
        // needs no input.
        player.GetTransform().SetPosition({-20, 0, 20});
        auto& capsule = player.GetSceneObject().AddComponent<CharacterController>();
        // Raises the capsule's centre above the root, which sits at floor level.
        capsule.SetCenter({0, 0.9f, 0});
        player.GetSceneObject().AddComponent<InteractionActor>().actorType = InteractionActorType::Player;
        auto& game = scene.CreateObject("Game").AddComponent<GameManager>();
        game.persistent = false;
        game.player = &player;
        game.labXPosition = -100;
        for (CreatureData* data : catalogue)
            game.creatureDatas.push_back(data);
        scene.CreateObject("Creatures").AddComponent<CreatureManager>().persistent = false;

        SceneObject& counter = scene.CreateObject("Cashier");
        counter.GetTransform().SetPosition({-20, 0, 20});
        auto& cashier = counter.AddComponent<CashierController>();
        // A trigger reports who is inside without blocking them, so the player can share the
        // cashier's position.
        counter.AddComponent<SphereCollider>().SetIsTrigger(true);
        counter.AddComponent<InteractionTrigger>().controller = &cashier;
        cashier.customerLine = &Point(scene, counter.GetTransform(), {3, 0, 0});
        // Three money stacks side by side, 1 apart, at z = 18.5.
        for (float x : {-1.0f, 0.0f, 1.0f})
            cashier.moneyStack.emplace_back(Point(scene, counter.GetTransform(), {x, 0.5f, -1.5f}));
        auto& launcher = counter.AddComponent<MoneyStackCollectibleGenerator>();
        // The same template as the rain's, so payments and rain put the same kind of coin in the
        // scene.
        launcher.collectibleTemplate = *loader.Assets().FindTemplate("shop_coin");

        auto& shop = scene.CreateObject("Door").AddComponent<CustomerManager>();
        shop.persistent = false;
        shop.GetTransform().SetPosition({25, 0, -25});
        shop.customerTemplate = *loader.Assets().FindTemplate("shop_customer");
        shop.maxCustumers = static_cast<float>(customers);
        shop.timeout = 0.5f;
        shop.cashier = &cashier;
        shop.cashierMoneyLauncher = &launcher;
        shop.customerWaitingLine = &Point(scene, shop.GetTransform(), {0, 0, 5});
        for (int i = 0; i < stations; ++i) {
            SceneObject& object = scene.CreateObject("Station");
            // Ten stations to a row, spread from x = -24 to 24, about 5.33 apart, with rows 8
            // apart in z. Station 4 stands at x = -2.67 and station 9 at 24, both at z = -10.
            object.GetTransform().SetPosition({-24.0f + 48.0f * static_cast<float>(i % 10) / 9.0f, 0,
                                               -10.0f + 8.0f * static_cast<float>(i / 10)});
            auto& station = object.AddComponent<MergingStationController>();
            station.acceptableCreatures = kBeetleElephant;
            station.offspringData = catalogue.back();
            station.displayMaxCapacity = 4;
            station.deliveryPoint = &Point(scene, object.GetTransform(), {0, 0, -2});
            // One enclosure for each parent species, 3 apart on the delivery side; customers stand
            // on the opposite side.
            station.enclosures = {&Point(scene, object.GetTransform(), {-1.5f, 0, -3}),
                                  &Point(scene, object.GetTransform(), {1.5f, 0, -3})};
            station.display = &Point(scene, object.GetTransform(), {2, 0, 0});
            station.eggExit = &Point(scene, object.GetTransform(), {1.5f, 0, 1});
            station.customerInteractTransform = {&Point(scene, object.GetTransform(), {0, 0, 2.5f})};
            station.egg = *loader.Assets().FindTemplate("merge_egg");
            station.mergeVFX = *loader.Assets().FindTemplate("merge_sparkles");
            // The shop gets its stations from this list, so a station left out here would not be
            // among those it is given.
            shop.mergingStations.emplace_back(station);
        }
        auto& rain = scene.CreateObject("Rain").AddComponent<CoinRain>();
        rain.coin = loader.Assets().FindTemplate("shop_coin");
        rain.target = player.GetSceneObject();
        rain.flying = flyingCoins;
        // The total includes the flying coins: 500 with 30 flying leaves 470 on the floor, and 30
        // leaves none.
        rain.lying = coins - flyingCoins;
    }

    // Puts two hybrids on every station's display and two pairs in its enclosures, as a restore would.
    void Stock() {
        std::vector<MergingStationController*> stations;
        engine.GetScene().FindObjectsOfType(stations);
        for (MergingStationController* station : stations) {
            // Going through the stations' own restoring code avoids a separate way to fill them.
            // Two of each species make the two pairs, and two hybrids leave half of the display's
            // capacity of 4 free.
            IdleFramework::SavedEntityData record;
            record.SetValue("Beetle", 2);
            record.SetValue("Elephant", 2);
            record.SetValue("onDisplay", 2);
            station->LoadSavedState(record);
        }
    }
};

// Frames of the lab in full swing: walking customers, merges, payments and coins, 30 of them flying
// into the player at any time and the rest lying about.
void RunLab(benchmark::State& state, int stations, int customers, int coins) {
    Lab lab(stations, customers, coins);
    // The stations get a first frame before their stock is restored, so the record reaches
    // components that are already running.
    lab.engine.Step();
    lab.Stock();
    lab.engine.RunFor(20);  // customers in, merges and payments under way
    for (auto _ : state)
        lab.engine.Step();
    state.counters["objects"] = static_cast<double>(lab.engine.GetScene().ObjectCount());
    // Counts all registered collectibles, so coins from payments are included as well as the
    // rain's.
    state.counters["coins"] = static_cast<double>(CollectibleController::Registered().size());
    if (CustomerManager* shop = lab.engine.GetScene().FindObjectOfType<CustomerManager>())
        state.counters["customers"] = static_cast<double>(
            shop->Customers().size() + shop->BuyingCustomers().size() + shop->PayingCustomers().size());
}

void ShopFullLabFrame(benchmark::State& state) {
    // Five stations fill half a row, and all 30 coins are flying, with none on the floor.
    RunLab(state, 5, 5, 30);
}
BENCHMARK(ShopFullLabFrame)->Unit(benchmark::kMillisecond);

void ShopStressFrame(benchmark::State& state) {
    // Ten stations fill one row. The flying coins stay at 30, so the extra 470 lie on the floor
    // and add objects without adding collections.
    RunLab(state, 10, 50, 500);
}
BENCHMARK(ShopStressFrame)->Unit(benchmark::kMillisecond);

}  // namespace
