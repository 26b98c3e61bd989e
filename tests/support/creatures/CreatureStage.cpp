/*
 * Builds a small running world for creature tests and offers a few helpers to act on it. The
 * constructor loads the creature data, then creates ground, economy, player, game manager, overlay
 * probe and creature manager in that order, since later objects are handed pointers to earlier
 * ones. It ends by baking navigation and running one frame, so a test starts from a live stage.
 * The helpers work through the pointers the constructor stored, and game time moves on only when
 * the engine is stepped or run.
 */
#include "support/creatures/CreatureStage.h"

#include <chrono>
#include <thread>

#include "creatures/FieldOfView.h"
#include "idle/CurrencyData.h"
#include "interaction/InteractionActor.h"
#include "persistence/SavedEntityImplementation.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/MeshRenderer.h"
#include "support/SceneBuild.h"

namespace creaturetest {

namespace {

using testsupport::Build;

// Puts an upgrade and its one modifier on the same object under the same id, each pointing at the
// other. The build scope delays their waking until the function returns, so neither wakes with
// half its fields set. Pass null as value when the modifier itself isn't needed afterwards.
IdleFramework::UpgradeController& AddUpgrade(Scene& scene, const std::string& id, int level, float base,
                                             float perLevel,
                                             IdleFramework::UpgradeModifierController** value) {
    Scene::BuildScope build(scene);
    auto& upgrade = scene.CreateObject(id).AddComponent<IdleFramework::UpgradeController>();
    upgrade.id = id;
    upgrade.level = level;
    upgrade.maxLevel = 10;
    auto& modifier = upgrade.GetSceneObject().AddComponent<IdleFramework::UpgradeModifierController>();
    modifier.id = id;
    modifier.upgrade = &upgrade;
    modifier.type = IdleFramework::ModifierType::Add;
    modifier.baseModifier = base;
    modifier.modifierIncrease = perLevel;
    upgrade.modifiers = {&modifier};
    if (value)
        *value = &modifier;
    return upgrade;
}

}  // namespace

// Without a save folder storage stays empty, and so does save. As the first member, storage is
// destroyed after the engine.
CreatureStage::CreatureStage(const Settings& settings)
    : storage(settings.saveFolder.empty() ? std::nullopt : std::make_optional<Storage>(settings.saveFolder)) {
    app::RegisterComponents();
    const LoadResult loaded =
        loader.LoadAssets(std::filesystem::path(MENAGERIE_ASSETS) / "data" / "creatures.json");
    EXPECT_TRUE(loaded.ok) << loaded.error;
    Scene& scene = engine.GetScene();

    // The box is 1 high and centred at -0.5, so its top lies at y = 0; it reaches from -20 to 20
    // in x and z.
    SceneObject& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<NavMeshSource>().SetBox(glm::vec3(0.0f), {40, 1, 40});

    // Parent for the currencies: the saved object when there is a save folder, otherwise null,
    // which leaves them without a parent.
    Transform* saved = nullptr;
    if (storage) {
        save = &Build<IdleFramework::SaveImplementation>(
            scene, "Save", [](auto& s) { s.saveLocation = IdleFramework::SaveLocation::DataFile; });
        // The id is constant so that a second stage in the same folder looks for the record the
        // first one wrote.
        saved = &Build<IdleFramework::SavedEntityImplementation>(scene, "Economy", [](auto& e) {
                     e.id = "5b1e9c2d-7a3f-4e8b-9c6d-2f4a1b3c5d7e";
                 }).GetTransform();
    }
    std::vector<Ref<IdleFramework::CurrencyController>> currencies;
    for (const std::string& id : settings.species) {
        catalogue.push_back(loader.Assets().Get<CreatureData>(id));
        EXPECT_TRUE(catalogue.back()) << id;
        auto& count = Build<IdleFramework::CurrencyController>(
            scene, id,
            [&](auto& c) {
                c.id = id;
                c.prefix = id;
                c.amount = 0;
                // The last matching entry wins: {bat, 2} followed by {bat, 5} starts bat at 5. A
                // species without an entry keeps 0, and an entry for a species not on the stage
                // has no effect.
                for (const auto& [species, amount] : settings.counts)
                    c.amount = species == id ? amount : c.amount;
            },
            saved);
        currencies.emplace_back(count);
    }
    hunting = &AddUpgrade(scene, "player_hunting_level", settings.huntingLevel, 0, 1, nullptr);
    capacity =
        &AddUpgrade(scene, CreatureManager::kCapacityUpgradeId, 0, settings.capacity, 1, &capacityValue);
    efficiency =
        &AddUpgrade(scene, "player_catching_efficiency", 0, settings.efficiency, 0.25f, &efficiencyValue);
    idle = &Build<IdleFramework::IdleManager>(scene, "Idle", [&](auto& economy) {
        economy.persistent = false;
        economy.saveImplementation = save;
        economy.currencies = currencies;
        economy.upgrades = {hunting, capacity, efficiency};
    });

    player = &Build<PlayerController>(scene, "Player", [](PlayerController& p) { p.speed = 5; });
    // The rope pieces and the hand need the player's transform as parent, so they are added once
    // the player exists.
    for (const char* piece : {"RopeInHand", "RopeCoil"}) {
        SceneObject& part = scene.CreateObject(piece, &player->GetTransform());
        player->rope.emplace_back(part);
    }
    player->ropeParent = &scene.CreateObject("Hand", &player->GetTransform());
    game = &Build<GameManager>(scene, "Game", [&](GameManager& g) {
        g.persistent = false;
        g.player = player;
        g.labXPosition = -100;
        for (CreatureData* data : catalogue)
            g.creatureDatas.push_back(data);
    });
    hud = &scene.CreateObject("Hud").AddComponent<HudProbe>();
    manager = &Build<CreatureManager>(scene, "Creatures", [&](CreatureManager& m) {
        m.persistent = false;
        m.catchVFX = loader.Assets().FindTemplate("creature_catch_burst");
        m.rope = loader.Assets().FindTemplate("creature_rope");
    });
    // Baking has to follow the ground, its source, and precede the first frame, in which creature
    // code may already ask for paths.
    NavigationWorld::Get(engine).Bake();
    engine.Step();
}

// Needs a stage with a save folder, since save is null otherwise. The check falls due in game
// time, but the write may take real time to land, so the loop sleeps a millisecond per frame and
// gives up after 2000 frames, returning false.
bool CreatureStage::SaveNow() {
    const auto written = save->SavesWritten();
    engine.RunFor(IdleFramework::SaveImplementation::kSaveCheckSeconds + 0.1);
    for (int frame = 0; frame < 2000 && save->SavesWritten() == written; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine.Step();
    }
    return save->SavesWritten() > written;
}

CreatureData& CreatureStage::Species(const std::string& id) const {
    return *loader.Assets().Get<CreatureData>(id);
}

// Looks in the idle manager, so id must be one of the settings' species; Species reads the loaded
// assets instead.
IdleFramework::CurrencyController& CreatureStage::Count(const std::string& id) const {
    return *idle->GetCurrency(id);
}

// The template must carry a CreatureStateController. The quaternion takes w first, so 1, 0, 0, 0
// means no rotation.
CreatureStateController& CreatureStage::Spawn(const std::string& id, glm::vec3 position) {
    SceneObject& object =
        engine.GetScene().Instantiate(*Species(id).CreatureTemplate(), position, glm::quat(1, 0, 0, 0));
    auto& creature = *object.GetComponent<CreatureStateController>();
    manager->WildCreatures().emplace_back(creature);
    return creature;
}

FieldOfView& CreatureStage::AddSight(const std::function<void(FieldOfView&)>& tune) {
    Scene& scene = engine.GetScene();
    Scene::BuildScope build(scene);
    SceneObject& eye = scene.CreateObject("Sight", &player->GetTransform());
    eye.GetTransform().SetLocalPosition({0, 0.1f, 0});
    auto& renderer = eye.AddComponent<MeshRenderer>();
    auto& collider = eye.AddComponent<MeshCollider>();
    collider.SetIsTrigger(true);
    eye.AddComponent<InteractionActor>().actorType = InteractionActorType::FOV;
    auto& sight = eye.AddComponent<FieldOfView>();
    // Masks hold one bit per layer: a layer with index 3 gives 1 << 3 = 8.
    sight.targetLayer = 1 << Layers::NameToLayer("Creature");
    sight.obstacleLayer = 1 << Layers::kDefault;
    sight.meshFilter = &renderer;
    sight.meshCollider = &collider;
    if (tune)
        tune(sight);
    return sight;
}

}  // namespace creaturetest
