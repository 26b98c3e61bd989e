#include "foundation/GameLayers.h"

void RegisterGameLayers() {
    platform::Layers::SetLayerName(kTileLayer, "Tile");
    platform::Layers::SetLayerName(kCapturedLayer, "Captured");
    platform::Layers::SetLayerName(kPlayerLayer, "Player");
    platform::Layers::SetLayerName(kCreatureLayer, "Creature");
}
