/*
 * Measures the creatures' share of the game at several scales: whole frames with nests and a
 * walking player, the sight cone alone, and bare physics steps over a packed crowd. CreatureWorld
 * assembles a small island in code and AddNests populates it; the benchmarks then run it for some
 * seconds before timing. The crowd benchmark does without that world and builds its colliders
 * directly.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameScenes.h"
#include "creatures/CreatureData.h"
#include "creatures/CreatureManager.h"
#include "creatures/CreatureSpawnerController.h"
#include "creatures/CreatureStateController.h"
#include "creatures/FieldOfView.h"
#include "foundation/GameLayers.h"
#include "foundation/GameManager.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "idle/UpgradeController.h"
#include "idle/UpgradeModifierController.h"
#include "interaction/InteractionActor.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"
#include "player/PlayerController.h"

using namespace platform;

namespace {

// The order matters: AddNests picks from the first eight, so the special kinds get a currency and
// a catalogue entry but no nest. The ids must match those in creatures.json.
const std::vector<std::string> kSpecies = {
    "beetle", "elephant", "bat",         "scorpion",         "hedgehog",        "snail",
    "snake",  "chicken",  "special_bat", "special_elephant", "special_hedgehog"};

// Walks the player round a wide circle through the nests, as a hunting player would.
struct CircleWalk : Component {
    float radius = 14;
    float speed = 5;
    float angle = 0;
    void Update() override {
        // Dividing speed by radius gives the turn rate, 5 / 14 or about 0.36 radians a second, so
        // a lap takes about 17.6 seconds whatever the frame time.
        angle += speed / radius * Time::deltaTime();
        // The centre is the middle of the ground, and the circle spans x 16 to 44 and z 10 to 38.
        // Angle 0 gives (44, 0, 24), where CreatureWorld places the player, so the walk starts
        // without a jump.
        const glm::vec3 position(30 + radius * std::cos(angle), 0, 24 + radius * std::sin(angle));
        GetTransform().SetPosition(position);
        // This is the direction of travel, so the sight cone points along the path: at angle 0 the
        // player faces (0, 0, 1).
        GetTransform().SetRotation(LookRotation({-std::sin(angle), 0, std::cos(angle)}));
    }
};

// The build scope opens before the object is created and closes after configure has run, so the
// component's fields are filled in within it. The reference returned is to a component held by its
// scene object.
template <typename T, typename Configure>
T& Build(Scene& scene, const std::string& name, Configure configure) {
    Scene::BuildScope build(scene);
    T& component = scene.CreateObject(name).AddComponent<T>();
    configure(component);
    return component;
}

// Makes an upgrade with a single additive modifier on the same object. The two are linked both
// ways, the modifier to its upgrade and the upgrade's list to the modifier, all within one build
// scope.
IdleFramework::UpgradeController& AddUpgrade(Scene& scene, const std::string& id, int level, float base) {
    Scene::BuildScope build(scene);
    auto& upgrade = scene.CreateObject(id).AddComponent<IdleFramework::UpgradeController>();
    upgrade.id = id;
    upgrade.level = level;
    auto& modifier = upgrade.GetSceneObject().AddComponent<IdleFramework::UpgradeModifierController>();
    modifier.upgrade = &upgrade;
    modifier.type = IdleFramework::ModifierType::Add;
    modifier.baseModifier = base;
    upgrade.modifiers = {&modifier};
    return upgrade;
}

// The island's creatures on a 60 × 48 ground: the economy they need, the player with its sight cone,
// the game manager's catalogue and the creature manager; followers come from the saved counts.
struct CreatureWorld {
    // The engine must stay declared before the loader, whose initialiser uses it.
    Engine engine;
    SceneLoader& loader = SceneLoader::Of(engine);
    FieldOfView* sight = nullptr;

    // The order counts: assets are loaded before the catalogue asks for creature data, currencies
    // and upgrades exist before the idle manager lists them, and the player exists before the
    // sight and the game manager refer to it.
    explicit CreatureWorld(int followers, bool walking = true) {
        app::RegisterComponents();
        loader.LoadAssets(app::AssetsFolder() / "data" / "creatures.json");
        Scene& scene = engine.GetScene();
        SceneObject& ground = scene.CreateObject("Ground");
        // The box is 1 high and centred at -0.5, so its top lies at height 0, where the player and
        // the nests stand. It covers x 0 to 60 and z 0 to 48.
        ground.GetTransform().SetPosition({30, -0.5f, 24});
        ground.AddComponent<NavMeshSource>().SetBox(glm::vec3(0.0f), {60, 1, 48});

        std::vector<Ref<IdleFramework::CurrencyController>> counts;
        for (const std::string& id : kSpecies) {
            // The saved counts are currencies named after the species. Followers are all beetles:
            // 10 gives beetle an amount of 10 and the other species 0.
            counts.emplace_back(&Build<IdleFramework::CurrencyController>(scene, id, [&](auto& c) {
                c.id = id;
                c.amount = id == "beetle" ? static_cast<float>(followers) : 0.0f;
            }));
        }
        auto& hunting = AddUpgrade(scene, "player_hunting_level", 5, 0);
        // The base of 12 is above the 10 followers that CreaturesIslandFrame asks for.
        auto& capacity = AddUpgrade(scene, CreatureManager::kCapacityUpgradeId, 0, 12);
        auto& efficiency = AddUpgrade(scene, "player_catching_efficiency", 0, 0);
        Build<IdleFramework::IdleManager>(scene, "Idle", [&](auto& idle) {
            idle.persistent = false;
            idle.currencies = counts;
            idle.upgrades = {&hunting, &capacity, &efficiency};
        });
        auto& player = Build<PlayerController>(scene, "Player", [](PlayerController& p) { p.speed = 5; });
        player.GetTransform().SetPosition({44, 0, 24});
        if (walking)
            player.GetSceneObject().AddComponent<CircleWalk>();
        sight = &AddSight(scene, player);
        Build<GameManager>(scene, "Game", [&](GameManager& game) {
            game.persistent = false;
            game.player = &player;
            // Far outside the ground, whose x starts at 0.
            game.labXPosition = -100;
            for (const std::string& id : kSpecies)
                game.creatureDatas.push_back(loader.Assets().Get<IdleFramework::CreatureData>(id));
        });
        Build<CreatureManager>(scene, "Creatures", [](CreatureManager& m) { m.persistent = false; });
        // Comes last, once the ground has its navigation source.
        NavigationWorld::Get(engine).Bake();
    }

    // The eye is a child of the player, so the cone moves and turns with it. Renderer and collider
    // are added to the same object first because the cone keeps pointers to both.
    FieldOfView& AddSight(Scene& scene, PlayerController& player) {
        Scene::BuildScope build(scene);
        SceneObject& eye = scene.CreateObject("Sight", &player.GetTransform());
        eye.GetTransform().SetLocalPosition({0, 0.1f, 0});
        auto& renderer = eye.AddComponent<MeshRenderer>();
        auto& collider = eye.AddComponent<MeshCollider>();
        collider.SetIsTrigger(true);
        eye.AddComponent<InteractionActor>().actorType = InteractionActorType::FOV;
        auto& cone = eye.AddComponent<FieldOfView>();
        cone.viewRadius = 5;
        // With the resolution below, 90 degrees makes 45 steps, which is 46 rays counting both
        // edges.
        cone.viewAngle = 90;
        cone.meshResolution = 0.5f;
        // The layer fields are bit masks, so a layer number is shifted into its bit: number 3
        // would give 8.
        cone.targetLayer = 1 << Layers::NameToLayer("Creature");
        cone.obstacleLayer = 1 << Layers::kDefault;
        cone.meshFilter = &renderer;
        cone.meshCollider = &collider;
        cone.delay = 0.2f;
        return cone;
    }

    // Nests on an even grid across the ground, each keeping `perNest` creatures.
    void AddNests(int nests, int perNest) {
        // Five columns and four rows, 12 apart from 6, keep the nests within x 6 to 54 and z 6 to
        // 42. Nest 7 is in column 2, row 1, at (30, 0, 18). From the 21st nest on, positions
        // repeat from the first cell.
        Scene& scene = engine.GetScene();
        for (int i = 0; i < nests; ++i) {
            Build<CreatureSpawnerController>(scene, "Nest", [&](CreatureSpawnerController& spawner) {
                spawner.GetTransform().SetPosition({6.0f + 12.0f * static_cast<float>(i % 5), 0,
                                                    6.0f + 12.0f * static_cast<float>(i / 5 % 4)});
                CreatureNest nest;
                // Species repeat after eight nests, so nest 8 holds beetles again.
                nest.creatureToSpawn =
                    loader.Assets().Get<IdleFramework::CreatureData>(kSpecies[static_cast<size_t>(i) % 8]);
                nest.maxSpawnedCreatures = perNest;
                nest.size = 4;
                spawner.creaturesNest.push_back(nest);
            });
        }
    }
};

// 11 nests of 4 creatures wandering and fleeing from the hunting player, and 10 followers: a whole
// frame of the creatures (their states, agents, triggers and the sight cone).
void CreaturesIslandFrame(benchmark::State& state) {
    CreatureWorld world(10);
    world.AddNests(11, 4);
    // Runs untimed, so that the measured frames come from a world already under way.
    world.engine.RunFor(5.0);
    for (auto _ : state)
        world.engine.Step();
    // Counted after the timed loop, so the figure is that of the last frame and may differ from
    // the 44 + 10 asked for.
    state.counters["creatures"] = static_cast<double>(CreatureManager::Instance()->WildCreatures().size() +
                                                      CreatureManager::Instance()->capturedCreatures.size());
}
BENCHMARK(CreaturesIslandFrame)->Unit(benchmark::kMillisecond);

// 200 wild creatures on one mesh, the stress case.
void Creatures200Frame(benchmark::State& state) {
    CreatureWorld world(0);
    // Twenty nests fill each cell of the grid once, and 10 creatures in each make the 200.
    world.AddNests(20, 10);
    world.engine.RunFor(5.0);
    for (auto _ : state)
        world.engine.Step();
    state.counters["creatures"] = static_cast<double>(CreatureManager::Instance()->WildCreatures().size());
}
BENCHMARK(Creatures200Frame)->Unit(benchmark::kMillisecond);

// One drawing of the 90° sight cone at half a ray per degree (46 rays), and one target scan.
void SightConeScan(benchmark::State& state) {
    // The player stands still here. No engine step runs in the timed loop either, so each
    // iteration draws and scans the same scene.
    CreatureWorld world(0, false);
    world.AddNests(11, 4);
    world.engine.RunFor(2.0);
    for (auto _ : state) {
        // Both halves are called directly, so the cone's 0.2 second delay plays no part in the
        // timing.
        world.sight->DrawFieldOfView();
        world.sight->FindVisibleTargets();
    }
    state.counters["rays"] = world.sight->LastRayCount();
}
BENCHMARK(SightConeScan)->Unit(benchmark::kMicrosecond);

// A station's enclosure holding a crowd of caught creatures, their trigger spheres piled in one spot
// as in the pen; one iteration is one physics step. Its time stays linear in the crowd only while
// caught creatures do not pair up with each other.
void EnclosureCrowdStep(benchmark::State& state) {
    // CreatureWorld is not used here, so the game's layers are registered by hand before an object
    // is put on one.
    RegisterGameLayers();
    platform::Engine engine;
    platform::Scene& scene = engine.GetScene();
    const int crowd = static_cast<int>(state.range(0));
    for (int i = 0; i < crowd; ++i) {
        platform::SceneObject& creature = scene.CreateObject("Caught");
        creature.SetLayer(kCapturedLayer);
        // Rows of 50 at a spacing of 0.01 put even 400 creatures within 0.49 by 0.07. With a
        // radius of 0.6 each sphere overlaps all the others, the worst case for pairing.
        creature.GetTransform().SetPosition(
            {0.01f * static_cast<float>(i % 50), 0, 0.01f * static_cast<float>(i / 50)});
        auto& sphere = creature.AddComponent<platform::SphereCollider>();
        sphere.SetRadius(0.6f);
        sphere.SetIsTrigger(true);
    }
    // One untimed step keeps first-frame work on the new objects out of the measurement.
    engine.Step();
    platform::PhysicsWorld& world = platform::PhysicsWorld::Get();
    for (auto _ : state)
        world.PhysicsStep(platform::Clock::kFixedDeltaTime);
}
// Two sizes show how the cost grows: four times the crowd should take about four times as long,
// whereas pairing all of them would go from 4,950 pairs to 79,800, about sixteen times.
BENCHMARK(EnclosureCrowdStep)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
