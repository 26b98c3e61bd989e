#pragma once

#include "platform/physics/Layers.h"

// The physics layers the game uses, beside the engine's own; scene files name them ("layer": "Tile").
constexpr int kTileLayer = 8;
constexpr int kCapturedLayer = 9;
constexpr int kPlayerLayer = 10;
constexpr int kCreatureLayer = 11;  // wild creatures, which the sight cone searches
constexpr int kUiLayer = platform::Layers::kUi;

// Names the game's layers in the engine's layer table, so scene files and masks find them.
void RegisterGameLayers();
