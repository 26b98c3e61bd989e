/*
 * Finds the tile beyond each wall and switches the wall off once that tile is unlocked. A probe
 * stores what it finds in the guarded tile's neighbors, and later refreshes read them from there
 * without another physics query. When a tile unlocks, its listener goes through the static set of
 * enabled controllers and refreshes those that face it.
 */
#include "land/TileCollisionController.h"

#include <algorithm>

#include "foundation/ObjectExtensions.h"
#include "land/TileController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"

void TileCollisionController::Awake() {
    isDirty = true;
    if (TileController* guarded = tile.Get()) {
        // The listener holds a Ref instead of a bare this, so it can test whether the controller
        // still exists when the event fires.
        platform::Ref<TileCollisionController> self(this);
        unlockListener = guarded->onUnlock.AddListener([self] {
            if (self && self->tile)
                RefreshWallsFacing(*self->tile);
        });
    }
}

void TileCollisionController::OnEnable() {
    tiles.insert(this);
}

void TileCollisionController::OnDisable() {
    tiles.erase(this);
}

void TileCollisionController::OnDestroy() {
    // The id belongs to the event of the tile set during Awake, so tile must not be reassigned in
    // between.
    if (TileController* guarded = tile.Get())
        guarded->onUnlock.RemoveListener(unlockListener);
}

void TileCollisionController::Update() {
    // Only Awake sets isDirty, so without alwaysUpdate this probes once, on the first Update.
    if (!alwaysUpdate && !isDirty)
        return;
    isDirty = false;
    UpdateState();
}

void TileCollisionController::UpdateState() {
    ProbeNeighbors();
    UpdateColliders();
}

void TileCollisionController::UpdateStateAll() {
    // Copied: a refresh may switch walls, and so enable or disable other controllers.
    const std::vector<TileCollisionController*> all(tiles.begin(), tiles.end());
    for (TileCollisionController* controller : all)
        controller->UpdateState();
}

void TileCollisionController::ProbeNeighbors() {
    TileController* guarded = tile.Get();
    if (!guarded)
        return;
    for (int edge : directions) {
        // Skips indices without a wall slot, such as -1 or 4.
        if (edge < 0 || edge >= static_cast<int>(colliders.size()))
            continue;
        auto* wall = dynamic_cast<platform::BoxCollider*>(colliders[edge].Get());
        // A wall that is missing or not a box clears the neighbour, which then counts as the rim.
        guarded->neighbors[edge] = wall ? Probe(*wall) : nullptr;
    }
}

TileController* TileCollisionController::Probe(platform::BoxCollider& wall) {
    if (layerMask == 0)
        layerMask = platform::Layers::GetMask("Tile");
    const platform::Transform& placement = wall.GetTransform();
    results.fill(nullptr);
    // Each half extent shrinks by 0.1 to leave out ground that merely touches the wall: a side of
    // 4 is probed as 2 * (2 - 0.1) = 3.8. Sides must exceed 0.2 to stay positive.
    const int found = platform::Physics::OverlapBoxNonAlloc(placement.Position(), wall.Size() * 0.5f - 0.1f,
                                                            placement.Rotation(), results.data(),
                                                            static_cast<int>(results.size()), layerMask);
    TileController* beyond = TileBeyond(std::span(results.data(), static_cast<size_t>(found)));
    ObjectExtensions::ToggleActive(wall.GetSceneObject(), !beyond || !beyond->Unlocked());
    return beyond;
}

TileController* TileCollisionController::TileBeyond(std::span<platform::Collider* const> overlapping) const {
    // A wall on the edge straddles its own ground too; only the other tile is beyond it.
    const TileController* guarded = tile.Get();
    for (platform::Collider* collider : overlapping) {
        auto* owner = collider->GetSceneObject().GetComponentInParent<TileController>(true);
        if (owner && owner != guarded)
            return owner;
    }
    return nullptr;
}

void TileCollisionController::UpdateColliders() {
    const TileController* guarded = tile.Get();
    if (!guarded || !GetSceneObject().ActiveInHierarchy())
        return;
    for (size_t edge = 0; edge < colliders.size(); ++edge) {
        platform::Collider* wall = colliders[edge].Get();
        if (!wall)
            continue;
        const TileController* beyond = guarded->neighbors[edge].Get();
        ObjectExtensions::ToggleActive(wall->GetSceneObject(), !beyond || !beyond->Unlocked());
    }
}

void TileCollisionController::RefreshWallsFacing(const TileController& unlocked) {
    // Every wall that found this tile beyond it, not only those of the tiles it found itself: a tile whose
    // own wall is missing on an edge still opens its neighbour's wall there, as a fresh probe would.
    const std::vector<TileCollisionController*> all(tiles.begin(), tiles.end());
    for (TileCollisionController* controller : all) {
        const TileController* guarded = controller->tile.Get();
        const auto faces = [&](const platform::Ref<TileController>& beyond) { return beyond == &unlocked; };
        // If A lies west of B, B's neighbors[3] is A, so unlocking A opens B's west wall.
        if (guarded && std::any_of(guarded->neighbors.begin(), guarded->neighbors.end(), faces))
            controller->UpdateColliders();
    }
}
