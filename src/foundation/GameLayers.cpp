#include "foundation/GameLayers.h"

void RegisterGameLayers() {
    platform::Layers::SetLayerName(kTileLayer, "Tile");
    platform::Layers::SetLayerName(kCapturedLayer, "Captured");
    platform::Layers::SetLayerName(kPlayerLayer, "Player");
    platform::Layers::SetLayerName(kCreatureLayer, "Creature");
    // Caught creatures crowd by the hundred into a station's enclosure, where nothing reacts to two of
    // them touching; each touching pair would keep a contact record in the physics and be tested every
    // step, so memory and step time grew with the square of the crowd.
    platform::Layers::SetCollision(kCapturedLayer, kCapturedLayer, false);
    // A creature's capture volume reacts only to what acts on it (the sight, the player); touching the
    // ground it walks on only cost a contact test per creature and step.
    platform::Layers::SetCollision(kTileLayer, kCreatureLayer, false);
    platform::Layers::SetCollision(kTileLayer, kCapturedLayer, false);
}
