/*
 * Builds a playable piece of land in code and walks a character across it. The constructor lays
 * the home tile, then the plots of a table with their pay spots, and joins them with paths, a
 * bridge and a door before it adds the player and its waypoints. From then on ScriptedWalk moves
 * the player frame by frame, and the report counts what has been unlocked by looking at the tiles
 * in the scene.
 */
#include "demo/DemoLand.h"

#include <algorithm>
#include <string>

#include "demo/LandBuilder.h"
#include "land/BridgeController.h"
#include "land/DoorController.h"
#include "land/LandTileController.h"
#include "land/TileController.h"
#include "land/TileFeatureController.h"
#include "land/TileUnlockInteractionTrigger.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace app {

void ScriptedWalk::Update() {
    auto* mover = GetComponent<platform::CharacterController>();
    if (!mover || next >= waypoints.size())
        return;
    glm::vec3 way = waypoints[next] - GetTransform().Position();
    // Height is dropped, so a waypoint above or below the ground can still be reached.
    way.y = 0;
    const float distance = glm::length(way);
    // Arriving uses up the frame without a move. The early return also keeps a distance of zero
    // out of the division below.
    if (distance < 0.05f) {
        ++next;
        return;
    }
    // The step is capped by the distance left, so the walk does not overshoot: at speed 3 and a
    // frame of 0.1 s the step is 0.3, but with 0.2 to go it is 0.2.
    mover->Move(way / distance * std::min(distance, speed * platform::Time::deltaTime()));
}

namespace {

struct Plot {
    // Counted from the home tile at 0, 0, so both run from -1 to 1 in the table.
    int column, row;
    float price, tilesRequired;
    glm::vec3 paySpot;  // local to the tile, on the side the player comes from
};

// Prices grow away from home; the corners wait for three owned tiles.
constexpr float kEdge = LandBuilder::kTileSize * 0.5f - 0.8f;
// The pay spot's sign follows from the neighbour the player arrives from: plot 1, 0 lies east of
// home and has its spot on its west side, at -kEdge, while corner 1, 1 is entered from plot 1, 0
// and has it at -kEdge on z. The table must keep its 1, 0 entry, which the bridge needs.
const Plot kPlots[] = {
    {1, 0, 250, 1, {-kEdge, 0, 0}},   {0, 1, 400, 1, {0, 0, -kEdge}},  {-1, 0, 600, 2, {kEdge, 0, 0}},
    {0, -1, 800, 2, {0, 0, kEdge}},   {1, 1, 1500, 3, {0, 0, -kEdge}}, {-1, 1, 1500, 3, {0, 0, -kEdge}},
    {-1, -1, 1500, 3, {0, 0, kEdge}}, {1, -1, 1500, 3, {0, 0, kEdge}},
};

// Shifts the cell by one so that no minus sign gets into the id: column -1, row 1 gives
// "tile_0_2".
std::string CellId(int column, int row) {
    return "tile_" + std::to_string(column + 1) + "_" + std::to_string(row + 1);
}

void AddDoor(platform::Scene& scene, glm::vec3 position) {
    platform::Scene::BuildScope build(scene);
    platform::SceneObject& door = scene.CreateObject("Door");
    door.GetTransform().SetPosition(position);
    door.AddComponent<platform::Animator>();
    platform::SceneObject& sensor = scene.CreateObject("Sensor", &door.GetTransform());
    auto& volume = sensor.AddComponent<platform::BoxCollider>();
    volume.SetSize({1, 3, 3});
    // Half the height of 3, which lifts the box so that it stands on the sensor's origin instead
    // of being sunk halfway below it.
    volume.SetCenter({0, 1.5f, 0});
    volume.SetIsTrigger(true);
    // The mask is a bit set with only the player's layer in it, not the layer number itself.
    sensor.AddComponent<DoorController>().mask = 1 << LandBuilder::kPlayerLayer;
}

// The span is a child of the east tile, but its feature refers to both tiles, so both must exist
// before this is called.
void AddBridge(platform::Scene& scene, TileController& home, TileController& east) {
    platform::Scene::BuildScope build(scene);
    platform::SceneObject& span = scene.CreateObject("Bridge", &east.GetTransform());
    span.AddComponent<BridgeController>();
    auto& feature = span.AddComponent<TileFeatureController>();
    feature.tile = &home;
    feature.tiles = {&east};
    feature.content = &scene.CreateObject("Deck", &span.GetTransform());
    feature.hint = &scene.CreateObject("Sign", &span.GetTransform());
}

void AddPaths(platform::Scene& scene, TileController& tile) {
    platform::Scene::BuildScope build(scene);
    // Dereferenced without a check: the tile must already have its unlocked state object.
    platform::SceneObject& ground = *tile.unlockedState;
    auto& paths = ground.AddComponent<LandTileController>();
    platform::SceneObject& container = scene.CreateObject("Paths", &ground.GetTransform());
    for (const char* piece : {"Straight", "Corner", "Cross"})
        scene.CreateObject(piece, &container.GetTransform());
    paths.pathContainer = &container;
    paths.basicTile = &scene.CreateObject("Grass", &ground.GetTransform());
    paths.pathType = 2;
    paths.pathOrientation = 1;
}

}  // namespace

DemoLand::DemoLand(platform::Engine& engine, IdleFramework::IdleManager* economy) : engine_(engine) {
    platform::Scene& scene = engine.GetScene();
    LandBuilder::NameLayers();
    LandBuilder land(scene);
    if (economy)
        land.JoinEconomy(*economy, 1);
    else
        land.Economy(1000, 1);
    TileController& home = land.Tile(CellId(0, 0), 0, 0, true);
    AddPaths(scene, home);
    // Filled in by the loop when it meets plot 1, 0, and dereferenced for the bridge after it.
    TileController* east = nullptr;
    for (const Plot& plot : kPlots) {
        TileController& tile = land.Tile(CellId(plot.column, plot.row), plot.column, plot.row, false);
        land.TilePaySpot(tile, plot.paySpot, plot.price, plot.tilesRequired);
        if (plot.column == 1 && plot.row == 0)
            east = &tile;
    }
    AddBridge(scene, home, *east);
    AddDoor(scene, {-1.5f, 0, 0});

    // The door at x -1.5 lies between this start at x -3 and the first waypoint at x 0, so the
    // first leg goes through it.
    platform::SceneObject& player = land.Player({-3, 0, 0});
    player_ = &player;
    auto& walk = player.AddComponent<ScriptedWalk>();
    // Through the door, then east until the wall stops the walk on the pay spot of the east tile.
    walk.waypoints = {{0, 0, 0}, {LandBuilder::kTileSize * 0.5f - 0.2f, 0, 0}};
}

void DemoLand::AddLandToReport(nlohmann::ordered_json& report) const {
    std::vector<TileController*> tiles;
    engine_.GetScene().FindObjectsOfType(tiles, true);
    const auto unlocked = std::count_if(tiles.begin(), tiles.end(),
                                        [](const TileController* tile) { return tile->Unlocked(); });
    report["tiles_unlocked"] = unlocked;
    int wallsOpen = 0;
    for (const TileController* tile : tiles) {
        for (const char* name : {"Wall_N", "Wall_E", "Wall_S", "Wall_W"}) {
            const platform::Transform* wall = tile->GetTransform().Find(name);
            // Counts a wall only if it exists and is itself switched off; a tile without a wall of
            // that name adds nothing. The count goes by tile, so an edge with a wall on either
            // side can add 2.
            wallsOpen += wall && !wall->Owner().ActiveSelf() ? 1 : 0;
        }
    }
    report["walls_open"] = wallsOpen;
}

}  // namespace app
