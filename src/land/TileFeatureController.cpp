/*
 * Shows or hides the content each frame by asking whether the single tile, if set, and each tile
 * in the list are open, and gives the hint the opposite state.
 */
#include "land/TileFeatureController.h"

#include "foundation/ObjectExtensions.h"
#include "land/TileController.h"
#include "platform/physics/Layers.h"

namespace {

bool IsOpen(const platform::Ref<TileController>& tile) {
    const TileController* land = tile.Get();
    return land && land->Unlocked() && land->GetSceneObject().ActiveInHierarchy();
}

}  // namespace

void TileFeatureController::Update() {
    if (layerMask == 0)
        layerMask = platform::Layers::GetMask("Tile");
    platform::SceneObject* shown = content.Get();
    // With no tile to ask, wanted would stay true and show the content, so the objects are left as
    // they are.
    if (!shown || (!tile && tiles.empty()))
        return;
    bool wanted = true;
    if (tile)
        wanted = IsOpen(tile);
    for (size_t i = 0; wanted && i < tiles.size(); ++i)
        wanted = IsOpen(tiles[i]);
    ObjectExtensions::ToggleActive(*shown, wanted);
    if (platform::SceneObject* placeholder = hint.Get())
        ObjectExtensions::ToggleActive(*placeholder, !wanted);
    unlocked = wanted;
}
