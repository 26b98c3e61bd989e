#pragma once

#include <glm/glm.hpp>
#include <string>

#include "foundation/GameLayers.h"
#include "idle/CurrencyData.h"
#include "platform/scene/Component.h"

class TileController;
class TileUnlockInteractionTrigger;
class UnlockController;
class UnlockableController;
namespace platform {
class TextLabel;
}
namespace IdleFramework {
class CurrencyController;
class IdleManager;
class SaveImplementation;
}  // namespace IdleFramework
namespace platform {
class Scene;
class SceneObject;
class Transform;
}  // namespace platform

// The economy's data assets, kept on a scene object so they live exactly as long as the scene that
// refers to them.
struct LandAssets : platform::Component {
    IdleFramework::CurrencyData money;
    IdleFramework::CurrencyData tiles;
};

// For tests: authors land in code the way a scene file would: the economy (save manager, money and tile
// currencies, idle manager), square tiles with ground, walls and pay spots, and the player's
// character. Each call adds its objects inside one build, so components wake fully wired.
class LandBuilder {
public:
    static constexpr float kTileSize = 10.0f;

    // Names the "Tile" and "Player" layers.
    static void NameLayers();

    explicit LandBuilder(platform::Scene& scene);

    // Save manager, money with its authored starting amount, the tile currency (starting at the tiles
    // authored as owned) and the idle manager with both.
    LandAssets& Economy(float startingMoney, float ownedTiles);
    // Joins an economy the scene already has: its main currency pays, and a saved tile currency (starting
    // at the tiles authored as owned) is added to the idle manager's currencies.
    LandAssets& JoinEconomy(IdleFramework::IdleManager& economy, float ownedTiles);
    LandAssets& Assets() const { return *assets_; }
    IdleFramework::CurrencyController& Money() const { return *money_; }
    IdleFramework::CurrencyController& OwnedTiles() const { return *tiles_; }

    // A tile at grid cell (column, row): ground on the "Tile" layer, fog while locked, land while
    // unlocked (with walkable ground for the navigation mesh), a wall on each edge.
    TileController& Tile(const std::string& id, int column, int row, bool unlocked);
    // The pay spot of a locked tile, at a local position under it, with its price display.
    TileUnlockInteractionTrigger& TilePaySpot(TileController& tile, glm::vec3 localPosition, float price,
                                              float tilesRequired);
    // A station bought with money at a pay spot of its own; remaining price and state are saved.
    UnlockController& PaidUnlock(const std::string& id, glm::vec3 position, float price);
    // The player's character: a capsule mover with the Player role and a visual body.
    platform::SceneObject& Player(glm::vec3 position);

private:
    platform::SceneObject& Saved(const std::string& id, const std::string& name, platform::Transform* parent);

    platform::Scene& scene_;
    LandAssets* assets_ = nullptr;
    IdleFramework::CurrencyData* moneyData_ = nullptr;
    IdleFramework::CurrencyController* money_ = nullptr;
    IdleFramework::CurrencyController* tiles_ = nullptr;
};
