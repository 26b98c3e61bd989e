/*
 * Builds a small piece of land in a scene directly from code: an economy, square tiles, spots
 * where things are bought, and a character to walk there. Economy or JoinEconomy has to run first,
 * because they set the asset and currency pointers that the pay spots read. The building calls
 * open a BuildScope, create objects, fill in their fields and hand back the component or object a
 * test goes on to use. The scene owns what is created; the builder keeps plain pointers into it,
 * so it must not be used once the scene is gone.
 */
#include "support/land/LandBuilder.h"

#include <array>

#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"
#include "interaction/InteractionActor.h"
#include "interaction/InteractionTrigger.h"
#include "land/TileCollisionController.h"
#include "land/TileController.h"
#include "land/TileUnlockInteractionTrigger.h"
#include "land/UnlockController.h"
#include "land/UnlockableController.h"
#include "persistence/SaveImplementation.h"
#include "persistence/SavedEntityImplementation.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/ui/TextLabel.h"
#include "player/PlayerController.h"

using IdleFramework::CurrencyController;

void LandBuilder::NameLayers() {
    RegisterGameLayers();
}

LandBuilder::LandBuilder(platform::Scene& scene) : scene_(scene) {}

// Opens no build of its own: the id is assigned after the component is added, so a caller must
// already hold a BuildScope for the entity to wake with its id set.
platform::SceneObject& LandBuilder::Saved(const std::string& id, const std::string& name,
                                          platform::Transform* parent) {
    platform::SceneObject& object = scene_.CreateObject(name, parent);
    object.AddComponent<IdleFramework::SavedEntityImplementation>().id = id;
    return object;
}

LandAssets& LandBuilder::Economy(float startingMoney, float ownedTiles) {
    platform::Scene::BuildScope build(scene_);
    platform::SceneObject& root = scene_.CreateObject("Economy");
    root.AddComponent<IdleFramework::SaveImplementation>();
    assets_ = &root.AddComponent<LandAssets>();
    assets_->money.id = "money";
    assets_->money.title = "Coins";
    assets_->tiles.id = "tiles";
    assets_->tiles.title = "Tiles";

    // One saved entity covers both currencies, since their controllers are created beneath it.
    // Each controller therefore gets its own prefix, the same text as its id.
    platform::SceneObject& wallet = Saved("economy", "Wallet", &root.GetTransform());
    auto currency = [&](const char* id, IdleFramework::CurrencyData& data, float amount) {
        auto& controller = scene_.CreateObject(id, &wallet.GetTransform()).AddComponent<CurrencyController>();
        controller.id = id;
        controller.prefix = id;
        controller.currencyData = &data;
        controller.amount = amount;
        return &controller;
    };
    money_ = currency("money", assets_->money, startingMoney);
    moneyData_ = &assets_->money;
    tiles_ = currency("tiles", assets_->tiles, ownedTiles);

    auto& idle = Saved("idle", "Idle", &root.GetTransform()).AddComponent<IdleFramework::IdleManager>();
    idle.saveImplementation = root.GetComponent<IdleFramework::SaveImplementation>();
    idle.currencies = {money_, tiles_};
    return *assets_;
}

// Creates neither a save manager nor an idle manager, as the scene is expected to have them. The
// money asset of this LandAssets stays unfilled; prices refer to the data of the existing main
// currency instead.
LandAssets& LandBuilder::JoinEconomy(IdleFramework::IdleManager& economy, float ownedTiles) {
    platform::Scene::BuildScope build(scene_);
    platform::SceneObject& root = scene_.CreateObject("Land Economy");
    assets_ = &root.AddComponent<LandAssets>();
    assets_->tiles.id = "tiles";
    assets_->tiles.title = "Tiles";
    // Without a main currency both pointers end up null, and Money() must not be called then.
    money_ = economy.MainCurrency();
    moneyData_ = money_ ? money_->currencyData : nullptr;
    // The tile currency gets a saved entity of its own, "land", and so does not touch the record
    // of the economy it joins.
    auto& tiles = scene_.CreateObject("tiles", &Saved("land", "Deeds", &root.GetTransform()).GetTransform())
                      .AddComponent<CurrencyController>();
    tiles.id = "tiles";
    tiles.prefix = "tiles";
    tiles.currencyData = &assets_->tiles;
    tiles.amount = ownedTiles;
    tiles_ = &tiles;
    economy.currencies.emplace_back(tiles);
    return *assets_;
}

// The position is the tile's centre: cell (2, -1) lands at {20, 0, -10} and covers x 15 to 25 and
// z -15 to -5.
TileController& LandBuilder::Tile(const std::string& id, int column, int row, bool unlocked) {
    platform::Scene::BuildScope build(scene_);
    const float half = kTileSize * 0.5f;
    platform::SceneObject& root = Saved(id, "Tile_" + id, nullptr);
    root.GetTransform().SetPosition({column * kTileSize, 0, row * kTileSize});
    root.SetLayer(kTileLayer);
    auto& ground = root.AddComponent<platform::BoxCollider>();
    // With a height of 1, the centre at -0.5 puts the walking surface at y = 0.
    ground.SetCenter({0, -0.5f, 0});
    ground.SetSize({kTileSize, 1, kTileSize});

    auto& tile = root.AddComponent<TileController>();
    tile.unlocked = unlocked;
    platform::SceneObject& fog = scene_.CreateObject("Fog", &root.GetTransform());
    platform::SceneObject& land = scene_.CreateObject("Land", &root.GetTransform());
    // Placed on the land object rather than the root, so it is inactive along with the land while
    // the tile is locked.
    land.AddComponent<platform::NavMeshSource>().SetBox({0, -0.5f, 0}, {kTileSize, 1, kTileSize});
    fog.SetActive(!unlocked);
    land.SetActive(unlocked);
    tile.lockedState = &fog;
    tile.unlockedState = &land;

    // Each wall stands on its edge, as the island's do: its box reaches into this tile's ground and the
    // neighbour's alike.
    auto& walls = root.AddComponent<TileCollisionController>();
    walls.tile = &tile;
    const std::array<const char*, 4> names{"Wall_N", "Wall_E", "Wall_S", "Wall_W"};
    // Names, offsets and the colliders array share one index order: north, east, south, west.
    const std::array<glm::vec3, 4> offsets{
        {{0, 0.5f, half}, {half, 0.5f, 0}, {0, 0.5f, -half}, {-half, 0.5f, 0}}};
    for (int edge = 0; edge < 4; ++edge) {
        platform::SceneObject& wall = scene_.CreateObject(names[edge], &root.GetTransform());
        wall.GetTransform().SetLocalPosition(offsets[edge]);
        auto& box = wall.AddComponent<platform::BoxCollider>();
        // Even edges run along x, odd ones along z. Edge 1, the east wall, sits at x = 5 with size
        // {1, 2, 10}, so it spans x 4.5 to 5.5 and y -0.5 to 1.5 within the tile.
        box.SetSize(edge % 2 == 0 ? glm::vec3(kTileSize, 2, 1) : glm::vec3(1, 2, kTileSize));
        walls.colliders[edge] = &box;
    }
    return tile;
}

// Needs the assets from Economy or JoinEconomy, which it dereferences. The spot hangs on the
// tile's root, not on fog or land, so switching between those two leaves it active; it adds no
// saved entity, as the root already carries one.
TileUnlockInteractionTrigger& LandBuilder::TilePaySpot(TileController& tile, glm::vec3 localPosition,
                                                       float price, float tilesRequired) {
    platform::Scene::BuildScope build(scene_);
    platform::SceneObject& spot = scene_.CreateObject("PaySpot", &tile.GetTransform());
    spot.GetTransform().SetLocalPosition(localPosition);
    auto& volume = spot.AddComponent<platform::SphereCollider>();
    volume.SetRadius(1.5f);
    volume.SetIsTrigger(true);

    auto& pay = spot.AddComponent<TileUnlockInteractionTrigger>();
    pay.tileCurrency = &assets_->tiles;
    pay.tilesRequiredToUnlock = tilesRequired;
    pay.unlockCost.currencyData = moneyData_;
    pay.unlockCost.amount = price;
    pay.tileContainer = tile.unlockedState;
    // Holds the label and both icons, while the pad hangs on the spot itself, so hiding this
    // object leaves the pad in place.
    platform::SceneObject& display = scene_.CreateObject("Cost", &spot.GetTransform());
    pay.costContainer = &display;
    pay.pad = &scene_.CreateObject("Pad", &spot.GetTransform());
    pay.costLabel =
        &scene_.CreateObject("Label", &display.GetTransform()).AddComponent<platform::TextLabel>();
    pay.coinIcon = &scene_.CreateObject("CoinIcon", &display.GetTransform());
    pay.tileIcon = &scene_.CreateObject("TileIcon", &display.GetTransform());

    // Added after the controller, the order InteractionStage relies on to find an actor admitted
    // from the queue still in Begin at the end of that frame.
    auto& trigger = spot.AddComponent<InteractionTrigger>();
    trigger.controller = &pay;
    return pay;
}

// Unlike a tile's pay spot, this one stands at a world position and has its own saved entity, so
// each call needs a different id.
UnlockController& LandBuilder::PaidUnlock(const std::string& id, glm::vec3 position, float price) {
    platform::Scene::BuildScope build(scene_);
    platform::SceneObject& spot = Saved(id, "Unlock_" + id, nullptr);
    spot.GetTransform().SetPosition(position);
    auto& volume = spot.AddComponent<platform::SphereCollider>();
    volume.SetRadius(1.5f);
    volume.SetIsTrigger(true);
    auto& unlockable = spot.AddComponent<UnlockableController>();
    unlockable.lockedState = &scene_.CreateObject("Locked", &spot.GetTransform());
    unlockable.unlockedState = &scene_.CreateObject("Station", &spot.GetTransform());
    // Starts locked: the station is switched off within the build, before its components wake.
    unlockable.unlockedState->SetActive(false);

    auto& pay = spot.AddComponent<UnlockController>();
    pay.cost.currencyData = moneyData_;
    pay.cost.amount = price;
    pay.costLabel = &scene_.CreateObject("Label", &spot.GetTransform()).AddComponent<platform::TextLabel>();
    // Captures nothing and reaches the scene through the coin, so the template stays usable after
    // the builder is destroyed.
    pay.resourceTemplate = platform::Template("Coin", [](platform::SceneObject& coin) {
        coin.GetScene().CreateObject("CoinBody", &coin.GetTransform());
    });
    spot.AddComponent<InteractionTrigger>().controller = &pay;
    return pay;
}

platform::SceneObject& LandBuilder::Player(glm::vec3 position) {
    platform::Scene::BuildScope build(scene_);
    platform::SceneObject& player = scene_.CreateObject("Player");
    player.SetLayer(kPlayerLayer);
    player.GetTransform().SetPosition(position);
    auto& mover = player.AddComponent<platform::CharacterController>();
    mover.SetRadius(0.4f);
    mover.SetHeight(1.8f);
    // Half the height, so the capsule runs from y 0 to 1.8 and the object's origin is at the feet;
    // a position with y = 0 stands on a tile's surface.
    mover.SetCenter({0, 0.9f, 0});
    player.AddComponent<InteractionActor>().actorType = InteractionActorType::Player;
    player.AddComponent<PlayerController>().SetControllable(true);
    scene_.CreateObject("Body", &player.GetTransform());
    return player;
}
