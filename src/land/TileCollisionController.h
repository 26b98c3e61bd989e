#pragma once

#include <array>
#include <set>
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
    void RefreshNeighbors();

    std::array<platform::Collider*, 1> results{};
    bool isDirty = false;
    platform::ListenerId unlockListener = 0;

    static inline std::set<TileCollisionController*> tiles;
};
