#pragma once

#include <array>
#include <set>
#include <span>
#include <vector>

#include "platform/assets/AssetsFwd.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class TileController;
namespace platform {
class BoxCollider;
class Collider;
}  // namespace platform

// Guards a tile's edges with walls. Each wall box probes for the tile beyond it; a wall stays up on
// the rim of the island and towards locked land, and opens once the land beyond is unlocked.
class TileCollisionController : public platform::Component {
public:
    static void Fields(platform::FieldList<TileCollisionController>& f);

    platform::Ref<TileController> tile;
    std::array<platform::Ref<platform::Collider>, 4> colliders;  // by edge index
    bool alwaysUpdate = false;
    std::vector<int> directions{0, 1, 2, 3};
    int layerMask = 0;  // 0: the "Tile" layer

    // Re-probes the neighbours and refreshes the walls.
    void UpdateState();
    // Refreshes the walls from the neighbours already known.
    void UpdateColliders();
    static void UpdateStateAll();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ProbeNeighbors();
    TileController* Probe(platform::BoxCollider& wall);
    TileController* TileBeyond(std::span<platform::Collider* const> overlapping) const;
    static void RefreshWallsFacing(const TileController& unlocked);

    // Room for the wall's own ground, the tile beyond and a little more, so probing allocates nothing.
    std::array<platform::Collider*, 4> results{};
    bool isDirty = false;
    platform::ListenerId unlockListener = 0;

    static inline std::set<TileCollisionController*> tiles;
};
